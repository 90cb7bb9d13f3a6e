/*
 * Assembles a running app from a scene, a save store and advertising services, and rebuilds it on
 * restart. Both constructors end in startRuntime(), which makes the services before the runtime
 * that uses them. Settings and language belong to the Game, so each new runtime receives them
 * again.
 */
#include "app/game.h"

#include "host/services.h"
#include "runtime/runtime.h"

namespace sea {

Game::Game(const LoadedScene& scene, const ControllerRegistry& registry, SaveStore& store, Log& log,
           EventJournal& journal, AudioOut& audio, AdFill fill, SimulationTiming timing)
    : scene_(scene),
      registry_(registry),
      log_(log),
      journal_(journal),
      audio_(audio),
      store_(store, journal),
      fill_(fill),
      timing_(timing) {
  startRuntime();
}

Game::Game(const LoadedScene& scene, const ControllerRegistry& registry, SaveStore& store, Log& log,
           EventJournal& journal, AudioOut& audio, AdServices ads)
    : scene_(scene),
      registry_(registry),
      log_(log),
      journal_(journal),
      audio_(audio),
      store_(store, journal),
      supplied_(ads) {
  startRuntime();
}

Game::~Game() {
  // Every controller goes before the services whose handles it holds.
  runtime_.reset();
}

void Game::startRuntime() {
  if (supplied_) {
    services_ = std::make_unique<Services>(
        Services{log_, store_, supplied_->primary, supplied_->secondary, supplied_->review});
  } else {
    // On a restart this destroys the previous stage, to which the old runtime's frame callback
    // points, so that runtime must be gone by now.
    simulated_ = std::make_unique<SimulatedServices>(fill_, timing_, journal_);
    services_ = std::make_unique<Services>(
        Services{log_, store_, simulated_->primary, simulated_->secondary, simulated_->review});
  }
  runtime_ = std::make_unique<Runtime>(scene_, registry_, *services_, audio_, journal_);
  runtime_->useSettings(settings_);
  if (simulated_)
    runtime_->onFrameStart([stage = &simulated_->stage](double now) { stage->tick(now); });
  runtime_->start();
  applyLanguage();
}

void Game::applyLanguage() {
  // With a language saved in the settings, useSystemLanguage() changes nothing on screen, while
  // setLanguage() still takes effect because it sets languageGiven_ first.
  if (languageGiven_ || settings_.get("language").empty()) runtime_->setLanguage(language_);
}

void Game::useSettingsStore(SettingsStore& store) {
  settings_ = Settings(&store);
  runtime_->applySettings();
  applyLanguage();
}

void Game::setLanguage(Language language) {
  language_ = language;
  languageGiven_ = true;
  applyLanguage();
}

void Game::useSystemLanguage(Language language) {
  language_ = language;
  applyLanguage();
}

void Game::restart() {
  runtime_->shutdown();
  // Reset before startRuntime(), which replaces the services this runtime refers to.
  runtime_.reset();
  startRuntime();
}

}  // namespace sea
