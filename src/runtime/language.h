#pragma once

#include <optional>
#include <string_view>

namespace sea {

// The languages the game is shown in. Japanese is the source text of every string; English
// comes from the catalogue.
enum class Language : unsigned char { Japanese, English };

// "ja" or "en".
std::string_view languageCode(Language language);
// The language of a code "ja" or "en"; none for anything else.
std::optional<Language> languageOfCode(std::string_view code);
// The language a locale name asks for ("ja_JP.UTF-8", "en_GB", "de_DE.UTF-8", "C"): Japanese for
// a Japanese locale and where nothing is said (empty, "C", "POSIX"), English for any other.
Language languageOfLocale(std::string_view locale);

}  // namespace sea
