#pragma once

#include <memory>
#include <string>

#include "app/options.h"
#include "backends/sdl/window.h"
#include "runtime/controller_registry.h"
#include "runtime/event_journal.h"
#include "runtime/scene_loader.h"

namespace sea {

class SaveStore;

// The fonts and the window, opened while the scene is still being read. The window is not shown
// until the game runs in it, so that a scene that cannot start never shows one.
struct PreparedWindow {
  std::unique_ptr<Fonts> fonts;
  std::unique_ptr<GameWindow> window;
  std::string error;  // why not, with the exit code to leave with
  int exitCode = 0;
};

// Without a Japanese or an emoji font the error says which package to install, exit code 2;
// without a display, exit code 1.
PreparedWindow prepareWindow(const AppOptions& options);

// Plays the game in the prepared window until it is closed; the exit code.
int runWindowMode(const AppOptions& options, PreparedWindow& prepared, const LoadedScene& scene,
                  const ControllerRegistry& registry, SaveStore& store, GameLog& log,
                  EventJournal& journal);

}  // namespace sea
