#pragma once

#include <optional>
#include <string>

#include "app/game.h"
#include "backends/services/service_panels.h"

namespace sea {

// The simulated advertising networks and review flow on the page, as in the window: banners
// beside the game's picture, full-screen advertisements with their countdown and close control,
// the rating dialog. All simulated and marked so on screen; nothing is fetched from anywhere.

// The player closes panels and answers the rating dialog; a rewarded advertisement's countdown
// ends in a timed callback on the page's event loop (the page has no other thread).
SimulationTiming pageTiming();

// What the page's address asks the services to offer with `?ads=FILL`, in the words of the
// desktop's --ads option, each part left out as in a window (everything available); an error
// text naming the wrong part.
std::optional<std::string> pageAdFill(AdFill& fill);

// What the services put over the game, composed with each frame, and the presses on it.
class PageServices {
 public:
  explicit PageServices(Game& game) : game_(game) {}

  // The screen to paint on an output of this pixel size: the frame with the banners beside it
  // and the dialog and panels over it.
  ScreenFrame compose(FrameDrawData frame, int outputWidth, int outputHeight);
  // Where a press at an output pixel of the screen last composed goes: a canvas point for the
  // game, or none when the services take it (a panel's close control, a star of the rating
  // dialog, anywhere on a panel or a banner). With `drag`, a panel still takes it.
  std::optional<Point> press(float px, float py, bool drag);

 private:
  Game& game_;
  int outputWidth_ = 0, outputHeight_ = 0;
};

}  // namespace sea
