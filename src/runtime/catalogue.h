#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/language.h"

namespace sea {

// The translations of one language, keyed by the Japanese text, read from a GNU gettext PO
// file. Entries marked fuzzy and entries with an empty translation count as untranslated.
class Catalogue {
 public:
  Catalogue() = default;
  // Reads PO text; `name` names it in errors ("en.po:12: ..."). None with `error` set when the
  // text is not a PO file this reader takes: strings, escapes, msgid/msgstr pairs and comments
  // (no plural forms, no contexts).
  static std::optional<Catalogue> parse(std::string_view text, const std::string& name,
                                        std::string& error);
  static std::optional<Catalogue> read(const std::filesystem::path& path, std::string& error);

  // The translation of a Japanese text; null when there is none.
  const std::string* find(std::string_view japanese) const;
  std::size_t size() const { return entries_.size(); }
  // Every Japanese text with a translation.
  std::vector<std::string> keys() const;

 private:
  std::map<std::string, std::string, std::less<>> entries_;
};

// What the player reads: the Japanese text itself, or its translation in the chosen language
// (the Japanese text when the catalogue has none).
class Translation {
 public:
  Translation() = default;
  Translation(const Catalogue* english, Language language)
      : english_(english), language_(language) {}

  Language language() const { return language_; }
  const std::string& operator()(const std::string& japanese) const;
  // The language a text is shown in: a text without a translation stays Japanese.
  Language languageOf(const std::string& japanese) const;

 private:
  const std::string* find(const std::string& japanese) const;

  const Catalogue* english_ = nullptr;
  Language language_ = Language::Japanese;
};

}  // namespace sea
