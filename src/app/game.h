#pragma once

#include <memory>

#include "backends/services/null_ads.h"
#include "runtime/controller_registry.h"
#include "runtime/journaled_store.h"
#include "runtime/runtime.h"

namespace sea {

// The advertising networks and the review flow the game talks to.
struct AdServices {
  PrimaryAdNetwork& primary;
  SecondaryAdNetwork& secondary;
  ReviewService& review;
};

// One running app on a save store: the host services and the runtime of the scene. A restart
// closes the app (every controller destroyed) and starts it again on the same store.
class Game {
 public:
  // With networks that have nothing to offer.
  Game(const LoadedScene& scene, const ControllerRegistry& registry, SaveStore& store, Log& log,
       EventJournal& journal, AudioOut& audio);
  Game(const LoadedScene& scene, const ControllerRegistry& registry, SaveStore& store, Log& log,
       EventJournal& journal, AudioOut& audio, AdServices ads);
  Runtime& runtime() { return *runtime_; }
  void restart();
  EventJournal& journal() { return journal_; }

 private:
  void startRuntime();

  const LoadedScene& scene_;
  const ControllerRegistry& registry_;
  EventJournal& journal_;
  AudioOut& audio_;
  JournaledStore store_;
  NullPrimaryAdNetwork primaryAds_;
  NullSecondaryAdNetwork secondaryAds_;
  NullReviewService review_;
  Services services_;
  std::unique_ptr<Runtime> runtime_;
};

}  // namespace sea
