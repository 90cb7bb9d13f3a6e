/*
 * Opens the fonts and a hidden window side by side, builds the game's parts, then runs the
 * window's loop on them. prepareWindow must have succeeded before runWindowMode, which uses the
 * fonts and the window without checking them.
 */
#include "app/window_mode.h"

#include <future>

#include "app/game.h"
#include "backends/sdl/audio.h"
#include "backends/services/settings_file.h"

namespace sea {

PreparedWindow prepareWindow(const AppOptions& options) {
  // The fonts are found and opened on a thread of their own while the window opens.
  std::string fontError;
  // The thread writes fontError by reference, so the string may be read only after get(). The
  // future is declared after it, so if opening the window throws, the future's destructor waits
  // for the thread before the string goes.
  auto opening = std::async(std::launch::async, [&fontError]() -> std::unique_ptr<Fonts> {
    FontLookup lookup = findFonts();
    if (!lookup.files) {
      fontError = lookup.error;
      return nullptr;
    }
    return Fonts::open(*lookup.files, fontError);
  });
  PreparedWindow prepared;
  WindowSettings settings{options.fullscreen, options.windowWidth, options.windowHeight};
  settings.shown = false;
  auto window = GameWindow::open(settings, prepared.error);
  prepared.fonts = opening.get();
  // Missing fonts outrank a window that failed: the font error replaces the window's text, and the
  // code is 2 even when both went wrong.
  if (!prepared.fonts) {
    prepared.error = fontError;
    prepared.exitCode = 2;
  } else if (!window) {
    prepared.exitCode = 1;
  } else {
    window->useFonts(*prepared.fonts);
    prepared.window = std::move(window);
  }
  return prepared;
}

namespace {

SimulationTiming interactive() {
  SimulationTiming timing;
  timing.interactive = true;
  return timing;
}

}  // namespace

PreparedGame::PreparedGame(const AppOptions& options, const LoadedScene& scene,
                           const ControllerRegistry& registry, SaveStore& store, GameLog& log,
                           EventJournal& journal)
    : settingsFile(options.settings, [&log](const std::string& m) { log.warning(m); }),
      game(scene, registry, store, log, journal, audio, options.ads, interactive()) {
  // With an empty path the settings file object still exists but is never handed to the game.
  if (!options.settings.empty()) game.useSettingsStore(settingsFile);
  if (options.languageGiven) {
    game.setLanguage(options.language);
  } else {
    game.useSystemLanguage(options.language);
  }
}

int runWindowMode(const AppOptions& options, PreparedWindow& prepared, PreparedGame& game,
                  const LoadedScene& scene, GameLog& log) {
  prepared.fonts->setWarning([&log](const std::string& message) { log.warning(message); });
  prepared.window->run([&game]() -> Runtime& { return game.game.runtime(); }, *game.game.adStage(),
                       [&] {
                         if (options.mute) {
                           game.device = std::make_unique<SilentAudio>();
                         } else {
                           game.device = std::make_unique<SdlAudio>(scene, options.music, log);
                         }
                         // The game has held audio since it was built; only here does audio get a
                         // device behind it, a silent one when muted.
                         game.audio.attach(*game.device);
                       });
  return 0;
}

}  // namespace sea
