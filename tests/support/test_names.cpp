/*
 * Turns free text into a CamelCase identifier in one pass, with a flag that says whether the next
 * letter starts a word.
 */
#include "support/test_names.h"

#include <cctype>

namespace sea::test {

std::string testName(std::string_view phrase) {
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
      // Other characters are dropped and start a new word; an apostrophe does not, so "don't"
      // gives "Dont".
      wordStart = true;
    }
  }
  return name.empty() ? "Empty" : name;
}

}  // namespace sea::test
