#include "app/game.h"

namespace sea {

Game::Game(const LoadedScene& scene, const ControllerRegistry& registry, SaveStore& store, Log& log,
           EventJournal& journal, AudioOut& audio)
    : Game(scene, registry, store, log, journal, audio, {primaryAds_, secondaryAds_, review_}) {}

Game::Game(const LoadedScene& scene, const ControllerRegistry& registry, SaveStore& store, Log& log,
           EventJournal& journal, AudioOut& audio, AdServices ads)
    : scene_(scene),
      registry_(registry),
      journal_(journal),
      audio_(audio),
      store_(store, journal),
      primaryAds_(journal),
      secondaryAds_(journal),
      review_(journal),
      services_{log, store_, ads.primary, ads.secondary, ads.review} {
  startRuntime();
}

void Game::startRuntime() {
  runtime_ = std::make_unique<Runtime>(scene_, registry_, services_, audio_, journal_);
  runtime_->start();
}

void Game::restart() {
  runtime_->shutdown();
  runtime_.reset();
  startRuntime();
}

}  // namespace sea
