#include "app/window_mode.h"

#include <iostream>
#include <memory>

#include "app/game.h"
#include "backends/sdl/audio.h"
#include "backends/sdl/window.h"

namespace sea {

int runWindowMode(const AppOptions& options, const LoadedScene& scene,
                  const ControllerRegistry& registry, SaveStore& store, GameLog& log,
                  EventJournal& journal) {
  FontLookup lookup = findFonts();
  if (!lookup.files) {
    std::cerr << "sea-escape: " << lookup.error << "\n";
    return 2;
  }
  std::string error;
  auto fonts = Fonts::open(*lookup.files, error);
  if (!fonts) {
    std::cerr << "sea-escape: " << error << "\n";
    return 2;
  }
  fonts->setWarning([&log](const std::string& message) { log.warning(message); });
  auto window = GameWindow::open({options.fullscreen, options.windowWidth, options.windowHeight},
                                 *fonts, error);
  if (!window) {
    std::cerr << "sea-escape: " << error << "\n";
    return 1;
  }
  std::unique_ptr<AudioOut> audio;
  if (options.mute) {
    audio = std::make_unique<SilentAudio>();
  } else {
    audio = std::make_unique<SdlAudio>(scene, log);
  }
  SimulationTiming timing;
  timing.interactive = true;
  Game game(scene, registry, store, log, journal, *audio, options.ads, timing);
  window->run([&game]() -> Runtime& { return game.runtime(); }, *game.adStage());
  return 0;
}

}  // namespace sea
