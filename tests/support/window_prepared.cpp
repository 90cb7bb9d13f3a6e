/*
 * Starts a private X server and opens the game's window on it, all within the constructor's
 * initialisers.
 */
#include "support/window_prepared.h"

namespace sea::test {
namespace {

PreparedWindow prepareOn(const VirtualDisplay& display) {
  if (!display.ready()) return {nullptr, nullptr, "the X server did not start", 1};
  AppOptions options;
  options.windowWidth = 540;
  options.windowHeight = 960;
  return prepareWindow(options);
}

}  // namespace

// Members are initialised in declaration order: the server's log needs the folder, and DISPLAY
// must name the new server before prepareOn opens the window.
PreparedTestWindow::PreparedTestWindow()
    : display(dir.path() / "xvfb.log"),
      displayName("DISPLAY", display.name()),
      noAudio("SDL_AUDIODRIVER", "none"),
      prepared(prepareOn(display)) {}

std::string PreparedTestWindow::trouble() const {
  return display.ready() ? prepared.error : "no X server: " + bytesOf(dir.path() / "xvfb.log");
}

}  // namespace sea::test
