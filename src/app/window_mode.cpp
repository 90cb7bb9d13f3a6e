#include "app/window_mode.h"

#include "app/game.h"
#include "backends/sdl/audio.h"
#include "backends/services/settings_file.h"

namespace sea {

PreparedWindow prepareWindow(const AppOptions& options) {
  PreparedWindow prepared;
  FontLookup lookup = findFonts();
  if (!lookup.files) {
    prepared.error = lookup.error;
    prepared.exitCode = 2;
    return prepared;
  }
  prepared.fonts = Fonts::open(*lookup.files, prepared.error);
  if (!prepared.fonts) {
    prepared.exitCode = 2;
    return prepared;
  }
  WindowSettings settings{options.fullscreen, options.windowWidth, options.windowHeight};
  settings.shown = false;
  prepared.window = GameWindow::open(settings, *prepared.fonts, prepared.error);
  if (!prepared.window) prepared.exitCode = 1;
  return prepared;
}

int runWindowMode(const AppOptions& options, PreparedWindow& prepared, const LoadedScene& scene,
                  const ControllerRegistry& registry, SaveStore& store, GameLog& log,
                  EventJournal& journal) {
  prepared.fonts->setWarning([&log](const std::string& message) { log.warning(message); });
  std::unique_ptr<AudioOut> audio;
  if (options.mute) {
    audio = std::make_unique<SilentAudio>();
  } else {
    audio = std::make_unique<SdlAudio>(scene, options.music, log);
  }
  SimulationTiming timing;
  timing.interactive = true;
  SettingsFile settingsFile(options.settings, [&log](const std::string& m) { log.warning(m); });
  Game game(scene, registry, store, log, journal, *audio, options.ads, timing);
  if (!options.settings.empty()) game.useSettingsStore(settingsFile);
  prepared.window->run([&game]() -> Runtime& { return game.runtime(); }, *game.adStage());
  return 0;
}

}  // namespace sea
