#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "backends/services/ad_fill.h"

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
};

// Parses "WxH"; an error text on failure.
std::optional<std::string> parseWindowSize(const std::string& text, int& width, int& height);

}  // namespace sea
