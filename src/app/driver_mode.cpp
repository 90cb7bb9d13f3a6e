#include "app/driver_mode.h"

#include <iostream>

#include "app/driver_ads.h"
#include "backends/sdl/offscreen.h"
#include "backends/services/settings_file.h"
#include "navigation/wall_table.h"
#include "runtime/audio_out.h"

namespace sea {

int runDriverMode(const AppOptions& options, const LoadedScene& scene,
                  const ControllerRegistry& registry, SqliteSaveStore& store, GameLog& log,
                  EventJournal& journal) {
  SilentAudio audio;
  SettingsFile settingsFile(options.settings, [&log](const std::string& m) { log.warning(m); });
  Game game(scene, registry, store, log, journal, audio, options.ads, SimulationTiming{});
  if (!options.settings.empty()) game.useSettingsStore(settingsFile);
  if (options.languageGiven) {
    game.setLanguage(options.language);
  } else {
    game.useSystemLanguage(options.language);
  }
  // What drawing a screenshot has to warn of is an event, and goes to standard error too.
  Screenshots screenshots([&log](const std::string& warning) {
    std::cerr << "sea-escape: warning: " << warning << "\n";
    log.warning(warning);
  });
  DriverTarget target;
  target.runtime = [&]() -> Runtime& { return game.runtime(); };
  target.restart = [&] { game.restart(); };
  target.storeEntries = [&] { return store.entries(); };
  target.screenshot = [&](const std::string& path) {
    return screenshots.write(game.runtime(), path, game.adStage()->screen());
  };
  attachAdServices(target, game);
  target.wallAt = wallAtPosition;
  target.setLanguage = [&](Language language) { game.setLanguage(language); };
  target.journal = &journal;
  Driver driver(std::move(target));
  const int code = driver.run(std::cin, std::cout);
  // Once the driver has quit nobody reads its events: what closing the store has to say about
  // changes it could not write goes to standard error.
  log.echoTo(&std::cerr);
  return code;
}

}  // namespace sea
