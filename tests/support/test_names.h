#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace sea::test {

// A parameterised test's name from a phrase or a command line, stable from build to build:
// "a key twice in the file" -> "AKeyTwiceInTheFile", "advance -1" -> "AdvanceMinus1".
// Gtest takes letters, digits and underscores only; an empty phrase is "Empty".
inline std::string testName(std::string_view phrase) {
  std::string name;
  bool wordStart = true;
  for (std::size_t i = 0; i < phrase.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(phrase[i]);
    if (std::isalnum(c)) {
      name += static_cast<char>(wordStart ? std::toupper(c) : c);
      wordStart = false;
    } else if (c == '-' && i + 1 < phrase.size() &&
               std::isdigit(static_cast<unsigned char>(phrase[i + 1]))) {
      name += "Minus";
      wordStart = false;
    } else if (c != '\'') {
      wordStart = true;
    }
  }
  return name.empty() ? "Empty" : name;
}

}  // namespace sea::test
