#pragma once

#include <string>
#include <string_view>

namespace sea::test {

// A parameterised test's name from a phrase or a command line, stable from build to build:
// "a key twice in the file" -> "AKeyTwiceInTheFile", "advance -1" -> "AdvanceMinus1".
// Gtest takes letters, digits and underscores only; an empty phrase is "Empty".
std::string testName(std::string_view phrase);

}  // namespace sea::test
