/*
 * Turns languages into two-letter codes and back, and chooses one from a locale name.
 */
#include "runtime/language.h"

namespace sea {

std::string_view languageCode(Language language) {
  return language == Language::English ? "en" : "ja";
}

std::optional<Language> languageOfCode(std::string_view code) {
  if (code == "ja") return Language::Japanese;
  if (code == "en") return Language::English;
  return std::nullopt;
}

Language languageOfLocale(std::string_view locale) {
  // Prefixes allow for an encoding: "C.UTF-8" counts as nothing said, "ja_JP.UTF-8" as Japanese.
  if (locale.empty() || locale == "C" || locale.starts_with("C.") || locale == "POSIX" ||
      locale.starts_with("ja"))
    return Language::Japanese;
  return Language::English;
}

}  // namespace sea
