#pragma once

#include <string>

#include "app/window_mode.h"
#include "support/process.h"
#include "support/window_session.h"

namespace sea::test {

// A real window opened as the game opens it (the fonts found, the window hidden until it runs),
// 540 x 960, on an X server of its own and without sound, with a scratch folder: where a test
// that plays in a real window, in real time, starts.
struct PreparedTestWindow {
  PreparedTestWindow();

  // Whether the server started and the window opened; if not, why.
  bool ready() const { return prepared.window != nullptr; }
  std::string trouble() const;

  ScratchDir dir;
  VirtualDisplay display;
  ScopedEnv displayName;
  ScopedEnv noAudio;
  PreparedWindow prepared;
};

}  // namespace sea::test
