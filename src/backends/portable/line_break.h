#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/language.h"

namespace sea {

// The width of one piece of text (one or more characters) as it will be drawn.
using TextMeasure = std::function<float(std::string_view)>;

// Breaks text into lines no wider than `maxWidth` (0: no limit). A newline always breaks.
// Japanese breaks between any two characters, runs of Latin letters and digits only at spaces;
// closing punctuation never starts a line: it hangs at the end of the line before. English
// breaks only at spaces, and adds no hyphens. In both, a word wider than a line by itself is
// broken between its characters, as a last resort.
std::vector<std::string> breakLines(std::string_view text, float maxWidth,
                                    const TextMeasure& measure,
                                    Language language = Language::Japanese);

}  // namespace sea
