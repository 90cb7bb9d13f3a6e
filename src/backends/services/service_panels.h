#pragma once

#include <optional>
#include <string>
#include <vector>

#include "backends/portable/view_transform.h"
#include "backends/services/service_screen.h"
#include "runtime/catalogue.h"
#include "runtime/frame.h"
#include "runtime/key_input.h"

namespace sea {

// Banner strips are full-width, this tall in canvas pixels.
inline constexpr float kBannerHeight = 160;

// The screen is the game's canvas with a strip above it while a top banner is up and one below
// it while a bottom banner is, 1080 wide: banners never cover the game's controls, the canvas
// shrinks to make room. Where it sits in an output of some pixel size:
struct ScreenLayout {
  ViewTransform whole;   // the screen: what a full-screen panel covers
  ViewTransform canvas;  // the game's canvas in it
  float canvasTop = 0;   // where the canvas starts on the screen (the top strip's height)
};

// The screen's height: the canvas's and the strips'.
float screenHeight(const ServiceScreen& screen);

ScreenLayout layoutScreen(int outputWidth, int outputHeight, const ServiceScreen& screen);

// What a press at an output pixel means to what the services show.
struct OverlayPress {
  enum class Kind { Game, Swallowed, ClosePanel, Rate };
  Kind kind = Kind::Game;
  int stars = 0;  // for Rate: 1 to 5, or 0 for "not now"
};

OverlayPress pressOverlay(const ScreenLayout& layout, const ServiceScreen& screen, float px,
                          float py);

// A key action taken by what the services show, if it is up: the close action closes the
// full-screen advertisement, the item keys 1 to 5 give the rating dialog its stars and the close
// action answers it "not now". True when the services took it (the game gets no key then).
bool serviceKey(KeyAction action, ServiceControls& services);

// Every text the services show, as written in Japanese ("{}" stands for a number of seconds).
const std::vector<std::string>& serviceOverlayTexts();
// Every picture the services draw (a banner, the rating dialog, each panel counting down and
// over), with its texts in a language.
std::vector<DrawList> serviceOverlayPictures(const Translation& tr);

// Everything the screen shows, as one frame's draw data in the screen's coordinates: the banner
// strips, the game's frame moved below the top strip and clipped to the canvas, then the rating
// dialog over the canvas and the full-screen panel over everything. Every painter draws it as
// it draws a game's frame, fitted into its output (that is, with `layoutScreen(...).whole`).
struct ScreenFrame {
  FrameDrawData draw;
  float width = kCanvasWidth, height = kCanvasHeight;
};

// Takes the game's frame over: its primitives keep pointing where they did (the scene, or its
// own transient ops, which move with it). The services' texts are shown through `tr`.
ScreenFrame composeScreen(FrameDrawData game, const ServiceScreen& services, const Translation& tr);

}  // namespace sea
