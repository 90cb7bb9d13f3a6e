#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sea {

// The code point that starts `text` (U+FFFD for a malformed sequence) and its length in bytes.
char32_t decodeUtf8(std::string_view text, std::size_t& length);

// The text cut into what is drawn as one character: a code point with the marks, variation
// selectors, skin tones and joined code points that belong to it.
std::vector<std::string> utf8Clusters(std::string_view text);

}  // namespace sea
