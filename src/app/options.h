#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "backends/services/ad_fill.h"
#include "runtime/language.h"

namespace sea {

struct AppOptions {
  std::filesystem::path scene;
  std::filesystem::path save;
  // The settings file; empty in driver mode without --settings: settings then last the run.
  std::filesystem::path settings;
  std::filesystem::path music;  // the folder of the built tunes
  AdFill ads;
  bool driver = false;
  bool fullscreen = false;
  bool mute = false;
  int windowWidth = 0, windowHeight = 0;  // 0: fit the screen
  Language language = Language::Japanese;
  // True when --lang chose the language; otherwise it is the system's.
  bool languageGiven = false;
};

// The language the system asks for: the first of LC_ALL, LC_MESSAGES and LANG that is set and
// not empty, as languageOfLocale reads it (Japanese when none is).
Language systemLanguage(const char* lcAll, const char* lcMessages, const char* lang);

// Parses "ja" or "en"; an error text on failure.
std::optional<std::string> parseLanguage(const std::string& text, Language& out);

// Parses "WxH"; an error text on failure.
std::optional<std::string> parseWindowSize(const std::string& text, int& width, int& height);

}  // namespace sea
