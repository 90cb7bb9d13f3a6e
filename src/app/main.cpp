/*
 * Reads the command line, fills in paths that were not given, loads the scene and hands over to
 * driver mode or window mode, whose result becomes the exit code. Loading runs on a second thread
 * while this one prepares the window. The two meet at starting.get(); until then scene, store and
 * game belong to the loading thread. Bad options, no scene to choose or a scene that does not load
 * end the program with code 2.
 */
#include <malloc.h>

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <future>
#include <iostream>

#include "app/controller_types.h"
#include "app/driver_mode.h"
#include "app/options.h"
#include "app/scene_location.h"
#include "app/window_mode.h"
#include "backends/services/settings_file.h"
#include "backends/services/sqlite_save_store.h"
#include "runtime/scene_loader.h"

int main(int argc, char** argv) {
  using namespace sea;
  AppOptions options;
  CLI::App cli{"Sea Escape: an escape game in a harbour by the sea."};
  cli.set_version_flag("--version", std::string("sea-escape ") + SEA_VERSION);
  std::string ads, window, language;
  cli.add_option("--save", options.save,
                 "save database (default: $XDG_DATA_HOME/sea-escape/save.db)");
  cli.add_option("--settings", options.settings,
                 "settings file (default: $XDG_CONFIG_HOME/sea-escape/settings.conf; none "
                 "with --driver)");
  cli.add_option(
         "--scene", options.scene,
         "scene file (default: ../share/sea-escape/scene/sea.json from the program's folder)")
      ->check(CLI::ExistingFile);
  cli.add_option(
      "--ads", ads,
      "simulated services: primary=loaded|none|showfail,secondary=ready|none|fail,review=ok|fail");
  cli.add_flag("--fullscreen", options.fullscreen, "start in fullscreen");
  cli.add_option("--window", window, "window size WIDTHxHEIGHT");
  cli.add_flag("--mute", options.mute, "no sound or music");
  auto* languageOption =
      cli.add_option("--lang", language,
                     "language of the game's texts: ja or en (default: from LC_ALL, LC_MESSAGES, "
                     "LANG; Japanese unless they name another language)");
  cli.add_flag("--driver", options.driver, "headless: read driver commands on standard input");
  try {
    cli.parse(argc, argv);
    // Both networks have something to offer in a window, nothing headless, unless told.
    options.ads = options.driver ? AdFill::none() : AdFill{};
    // CLI::ValidationError is a ParseError, so a value rejected here reaches the last handler
    // below and exits with 2, like an error the parser finds itself.
    if (auto error = parseAdFill(ads, options.ads)) throw CLI::ValidationError(*error);
    options.language =
        systemLanguage(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
    // The count is needed because options.language already holds the system's language, so its
    // value cannot tell whether --lang was given.
    options.languageGiven = languageOption->count() > 0;
    if (options.languageGiven) {
      if (auto error = parseLanguage(language, options.language)) {
        throw CLI::ValidationError(*error);
      }
    }
    if (!window.empty()) {
      if (auto error = parseWindowSize(window, options.windowWidth, options.windowHeight)) {
        throw CLI::ValidationError(*error);
      }
    }
  } catch (const CLI::CallForHelp& e) {
    // Help and version requests are ParseErrors too; their handlers must stand before the general
    // one, or --help would be reported as a mistake.
    return cli.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return cli.exit(e);
  } catch (const CLI::ParseError& e) {
    std::cerr << "sea-escape: " << e.what() << " (see --help)\n";
    return 2;
  }

  const SceneSearch search{runningProgram(argv[0]), SEA_DATA_FROM_BIN, SEA_BUILD_DIR,
                           SEA_SCENE_DIR};
  if (options.scene.empty()) {
    auto choice = chooseScene(sceneCandidates(search));
    if (!choice.error.empty()) {
      std::cerr << "sea-escape: " << choice.error << "\n";
      return 2;
    }
    options.scene = choice.scene;
  }
  options.music = musicFolder(search, SEA_MUSIC_DIR);
  if (options.save.empty())
    options.save = defaultSavePath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  // Driver mode keeps an empty path unless --settings names one, and runDriverMode then attaches
  // no settings file.
  if (options.settings.empty() && !options.driver)
    options.settings = defaultSettingsPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));

  EventJournal journal;
  if (options.driver) journal.enable();
  // In driver mode the log has no echo at first; runDriverMode turns it on after the driver has
  // quit.
  GameLog log(journal, options.driver ? nullptr : &std::cerr);
  ControllerRegistry registry(controllerTypes());
  // While the fonts are found and the window opened, a thread of its own reads the scene, opens
  // the save file and makes the game for the window.
  Diagnostics problems;
  // Destruction runs in reverse order, so the game goes before the store and scene it was made
  // from. The future declared after them waits for its thread when destroyed, so an exception on
  // this thread cannot leave the loader writing to dead variables.
  std::unique_ptr<LoadedScene> scene;
  std::unique_ptr<SqliteSaveStore> store;
  std::unique_ptr<PreparedGame> game;
  auto starting = std::async(std::launch::async, [&] {
    scene = loadSceneFile(options.scene, registry, problems);
    // What the parsed files held goes back to the system before the window and the game grow.
    malloc_trim(0);
    // Store and game stay null in this case, so scene has to be tested before either is used.
    if (!scene) return;
    store = SqliteSaveStore::open(options.save, log);
    if (!options.driver)
      game = std::make_unique<PreparedGame>(options, *scene, registry, *store, log, journal);
  });
  std::optional<PreparedWindow> prepared;
  if (!options.driver) prepared = prepareWindow(options);
  // Also rethrows here whatever exception the loading thread ended with.
  starting.get();
  if (!scene) {
    std::cerr << "sea-escape: the scene cannot be started:\n" << problems.report();
    return 2;
  }
  if (prepared && !prepared->window) {
    std::cerr << "sea-escape: " << prepared->error << "\n";
    return prepared->exitCode;
  }
  if (options.driver) return runDriverMode(options, *scene, registry, *store, log, journal);
  return runWindowMode(options, *prepared, *game, *scene, log);
}
