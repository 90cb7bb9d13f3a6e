#pragma once

#include <memory>
#include <string>

#include "app/game.h"
#include "app/options.h"
#include "backends/sdl/window.h"
#include "backends/services/settings_file.h"
#include "runtime/audio_out.h"
#include "runtime/controller_registry.h"
#include "runtime/event_journal.h"
#include "runtime/late_audio.h"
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

// The game for the window, made beside the window as it opens (no SDL is needed for it): its
// settings file and its sound, which goes to the audio device once the window opens that.
struct PreparedGame {
  PreparedGame(const AppOptions& options, const LoadedScene& scene,
               const ControllerRegistry& registry, SaveStore& store, GameLog& log,
               EventJournal& journal);

  std::unique_ptr<AudioOut> device;  // first, so that it outlasts the game
  LateAudio audio;
  SettingsFile settingsFile;
  Game game;
};

// Plays the game in the prepared window until it is closed; the exit code. The audio device
// opens once the first frame is on screen.
int runWindowMode(const AppOptions& options, PreparedWindow& prepared, PreparedGame& game,
                  const LoadedScene& scene, GameLog& log);

}  // namespace sea
