#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sea {

// The width of one piece of text (one or more characters) as it will be drawn.
using TextMeasure = std::function<float(std::string_view)>;

// Breaks text into lines no wider than `maxWidth` (0: no limit). A newline always breaks.
// Japanese breaks between any two characters, runs of Latin letters and digits only at spaces
// (unless one is wider than a line by itself). Closing punctuation never starts a line: it
// hangs at the end of the line before.
std::vector<std::string> breakLines(std::string_view text, float maxWidth,
                                    const TextMeasure& measure);

}  // namespace sea
