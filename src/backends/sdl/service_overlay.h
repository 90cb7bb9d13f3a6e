#pragma once

#include <optional>
#include <string>
#include <vector>

#include "backends/portable/view_transform.h"
#include "backends/sdl/painter.h"
#include "backends/services/service_screen.h"

namespace sea {

// Banner strips are full-width, this tall in canvas pixels.
inline constexpr float kBannerHeight = 160;

// Where things sit in a window: banners get strips of their own above and below the canvas,
// so that they never cover the game's controls; the canvas shrinks to make room.
struct ScreenLayout {
  ViewTransform canvas;  // the game's canvas
  ViewTransform whole;   // canvas and strips together: what a full-screen panel covers
  std::optional<ViewTransform> top, bottom;  // each strip as a canvas of 1080 x kBannerHeight
};

ScreenLayout layoutScreen(int outputWidth, int outputHeight, const ServiceScreen& screen);

// What a press at an output pixel means to the services' overlay.
struct OverlayPress {
  enum class Kind { Game, Swallowed, ClosePanel, Rate };
  Kind kind = Kind::Game;
  int stars = 0;  // for Rate: 1 to 5, or 0 for "not now"
};

OverlayPress pressOverlay(const ScreenLayout& layout, const ServiceScreen& screen, float px,
                          float py);

// Every text the overlay shows, as written in Japanese ("{}" stands for a number of seconds).
const std::vector<std::string>& serviceOverlayTexts();
// Every picture the overlay draws (a banner, the rating dialog, each panel counting down and
// over), with its texts in a language.
std::vector<DrawList> serviceOverlayPictures(const Translation& tr);

// Draws the banners, the rating dialog and the full-screen panel over a frame already drawn,
// their texts in the painter's language.
void paintServices(Painter& painter, const ScreenLayout& layout, const ServiceScreen& screen);

}  // namespace sea
