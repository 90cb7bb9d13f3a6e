/*
 * Lays the services' banners, panels and dialog over the game's frame and sorts presses between
 * them and the game. compose has to run before press, which lays the screen out again from the
 * output size compose kept.
 */
#include "backends/web/page_services.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

#include "runtime/runtime.h"

namespace sea {
namespace {

// The `ads` parameter of the page's address, decoded; null when it has none or an empty one.
EM_JS(char*, sea_address_ads, (), {
  var ads = new URLSearchParams(window.location.search).get('ads');
  return ads ? allocateUTF8(ads) : 0;
});

}  // namespace

SimulationTiming pageTiming() {
  SimulationTiming timing;
  timing.interactive = true;
  timing.countdown = SimulationTiming::Countdown::GameLoop;
  return timing;
}

std::optional<std::string> pageAdFill(AdFill& fill) {
  fill = AdFill{};
  // allocateUTF8 takes the text from the C heap, so it is given back with free, on the early
  // return too.
  std::unique_ptr<char, decltype(&std::free)> ads(sea_address_ads(), &std::free);
  if (!ads) return std::nullopt;
  return parseAdFill(ads.get(), fill, "ads= in the page's address");
}

ScreenFrame PageServices::compose(FrameDrawData frame, int outputWidth, int outputHeight) {
  outputWidth_ = outputWidth;
  outputHeight_ = outputHeight;
  return composeScreen(std::move(frame), game_.adStage()->screen(), game_.runtime().translation());
}

std::optional<Point> PageServices::press(float px, float py, bool drag) {
  AdStage& stage = *game_.adStage();
  const ServiceScreen screen = stage.screen();
  const ScreenLayout layout = layoutScreen(outputWidth_, outputHeight_, screen);
  // A drag skips the overlay's controls: it closes and rates nothing, and reaches the game unless
  // a panel is up.
  if (drag) {
    if (screen.panel != ServiceScreen::Panel::None) return std::nullopt;
    return layout.canvas.toCanvas(px, py);
  }
  const OverlayPress overlay = pressOverlay(layout, screen, px, py);
  switch (overlay.kind) {
    case OverlayPress::Kind::Game:
      return layout.canvas.toCanvas(px, py);
    case OverlayPress::Kind::Swallowed:
      break;
    case OverlayPress::Kind::ClosePanel:
      stage.closePanel();
      break;
    case OverlayPress::Kind::Rate:
      stage.rate(overlay.stars);
      break;
  }
  // Presses the services took end here, so the game gets no point for them.
  return std::nullopt;
}

}  // namespace sea
