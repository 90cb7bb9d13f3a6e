#pragma once

#include <memory>
#include <optional>

#include "backends/services/simulated_services.h"
#include "runtime/controller_registry.h"
#include "runtime/journaled_store.h"
#include "runtime/language.h"
#include "runtime/settings.h"

namespace sea {

class AudioOut;
class EventJournal;
class Runtime;
struct LoadedScene;
struct Services;

// Advertising networks and a review flow that a test supplies.
struct AdServices {
  PrimaryAdNetwork& primary;
  SecondaryAdNetwork& secondary;
  ReviewService& review;
};

// One running app on a save store: the host services and the runtime of the scene. A restart
// closes the app (every controller destroyed) and starts it again on the same store, with the
// simulated services started afresh as well.
class Game {
 public:
  // With the simulated networks and review flow (by default networks with nothing to offer).
  Game(const LoadedScene& scene, const ControllerRegistry& registry, SaveStore& store, Log& log,
       EventJournal& journal, AudioOut& audio, AdFill fill = AdFill::none(),
       SimulationTiming timing = {});
  Game(const LoadedScene& scene, const ControllerRegistry& registry, SaveStore& store, Log& log,
       EventJournal& journal, AudioOut& audio, AdServices ads);
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  Runtime& runtime() { return *runtime_; }
  // Every text in `language` from the next frame on, and after each restart: the run's own
  // choice (--lang, ?lang=, the driver), over the one the player made in the settings.
  void setLanguage(Language language);
  // The system's language: the texts' language as long as the player has chosen none.
  void useSystemLanguage(Language language);
  void restart();
  // The player's settings from now on kept in `store` (by default they last as long as the
  // app object, over restarts); the running scene shows them at once.
  void useSettingsStore(SettingsStore& store);
  Settings& settings() { return settings_; }
  EventJournal& journal() { return journal_; }
  // The stage of the simulated services; null with services a test supplies.
  AdStage* adStage() { return simulated_ ? &simulated_->stage : nullptr; }

 private:
  void startRuntime();
  // The run's or the system's language, unless the player chose one in the settings and the run
  // gave none.
  void applyLanguage();

  const LoadedScene& scene_;
  const ControllerRegistry& registry_;
  Log& log_;
  EventJournal& journal_;
  AudioOut& audio_;
  JournaledStore store_;
  std::optional<AdServices> supplied_;
  AdFill fill_;
  SimulationTiming timing_;
  Language language_ = Language::Japanese;
  bool languageGiven_ = false;
  std::unique_ptr<SimulatedServices> simulated_;
  std::unique_ptr<Services> services_;
  Settings settings_;
  std::unique_ptr<Runtime> runtime_;
};

}  // namespace sea
