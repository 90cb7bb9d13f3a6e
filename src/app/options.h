#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace sea {

// What the simulated advertising networks have to offer.
struct AdFill {
  bool primaryLoaded = true;
  bool secondaryReady = true;
};

struct AppOptions {
  std::filesystem::path scene;
  std::filesystem::path save;
  std::optional<AdFill> ads;  // unset: available in a window, none in the driver
  bool driver = false;
  bool fullscreen = false;
  bool mute = false;
  int windowWidth = 0, windowHeight = 0;  // 0: fit the screen
};

// Parses "primary=loaded|none,secondary=ready|none" (either part may be left out); an error
// text on failure.
std::optional<std::string> parseAdFill(const std::string& text, AdFill& out);

// Parses "WxH"; an error text on failure.
std::optional<std::string> parseWindowSize(const std::string& text, int& width, int& height);

}  // namespace sea
