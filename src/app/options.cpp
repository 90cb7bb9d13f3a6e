/*
 * Turns text from the environment and the command line into typed option values; both parsers
 * return an error text on failure and nullopt on success.
 */
#include "app/options.h"

#include <charconv>

namespace sea {

Language systemLanguage(const char* lcAll, const char* lcMessages, const char* lang) {
  for (const char* value : {lcAll, lcMessages, lang}) {
    if (value && *value) return languageOfLocale(value);
  }
  return Language::Japanese;
}

std::optional<std::string> parseLanguage(const std::string& text, Language& out) {
  auto chosen = languageOfCode(text);
  if (!chosen) return "--lang: '" + text + "' is not ja or en";
  out = *chosen;
  return std::nullopt;
}

std::optional<std::string> parseWindowSize(const std::string& text, int& width, int& height) {
  auto x = text.find('x');
  auto number = [](std::string_view s, int& v) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // Comparing end refuses trailing text: 800x600x2 splits at the first x, and "600x2" stops at
    // its own x. A side out of range has already been written to v, so width may change even when
    // the call fails.
    return ec == std::errc() && end == s.data() + s.size() && v >= 100 && v <= 16384;
  };
  if (x == std::string::npos || !number(std::string_view(text).substr(0, x), width) ||
      !number(std::string_view(text).substr(x + 1), height)) {
    return "--window: '" + text + "' is not WIDTHxHEIGHT with sides from 100 to 16384";
  }
  return std::nullopt;
}

}  // namespace sea
