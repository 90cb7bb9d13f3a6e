#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/controller_types.h"
#include "app/driver_mode.h"
#include "app/game.h"
#include "backends/driver/driver.h"
#include "navigation/wall_table.h"
#include "runtime/audio_out.h"
#include "runtime/scene_loader.h"
#include "support/fake_ads.h"
#include "support/memory_store.h"

namespace sea::test {

// The shipped scene, loaded once for all tests.
inline const LoadedScene& shippedScene(const ControllerRegistry& registry) {
  static std::unique_ptr<LoadedScene> scene = [&] {
    Diagnostics problems;
    auto s =
        loadSceneFile(std::string(SEA_SOURCE_DIR) + "/assets/scene/sea.json", registry, problems);
    EXPECT_TRUE(problems.empty()) << problems.report();
    return s;
  }();
  return *scene;
}

inline const ControllerRegistry& gameRegistry() {
  static ControllerRegistry registry(controllerTypes());
  return registry;
}

// The game on the shipped scene and an in-memory store, driven through the driver protocol:
// with fake networks the test fires by hand, or with the simulated ones of a fill, ended by the
// driver's `ad` command as in `sea-escape --driver`.
class GameSession {
 public:
  GameSession()
      : log_(journal_, nullptr),
        game_(std::make_unique<Game>(shippedScene(gameRegistry()), gameRegistry(), store, log_,
                                     journal_, audio_,
                                     AdServices{primaryAds, secondaryAds, reviewService})),
        driver_(target()) {
    journal_.enable();
  }
  explicit GameSession(AdFill fill)
      : log_(journal_, nullptr),
        game_(std::make_unique<Game>(shippedScene(gameRegistry()), gameRegistry(), store, log_,
                                     journal_, audio_, fill, SimulationTiming{})),
        driver_(target()) {
    journal_.enable();
  }

  virtual ~GameSession() = default;
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Sends one driver command and returns its answer.
  nlohmann::json cmd(const std::string& line) {
    bool quit = false;
    return driver_.execute(line, quit);
  }
  // Sends a command that must succeed.
  nlohmann::json must(const std::string& line) {
    auto answer = cmd(line);
    EXPECT_TRUE(answer["ok"].get<bool>()) << line << " -> " << answer.dump();
    return answer;
  }
  // Everything recorded since the last call (a copy: safe to iterate).
  nlohmann::json events() { return must("events")["events"]; }
  bool visible(const std::string& name) { return must("shown " + name)["visible"].get<bool>(); }
  nlohmann::json value(const std::string& field) { return must("get " + field)["value"]; }
  Runtime& runtime() { return game_->runtime(); }
  // The driver takes over after frames ran without it (as on a live page).
  void continueDriverFrom(double seconds) { driver_.continueFrom(seconds); }
  // Plays a new game from the title to free play, pressing what a player presses (and
  // confirming, when a game was started before).
  void playOpening() {
    must("advance 1.1");
    must("press StaIma");
    if (visible("Item.Saisyo")) must("press SaisyoYes");
    must("advance 5.1");
    for (const char* picture : {"KaiwaO", "KaiwaT", "KaiwaTh", "KaiwaF"})
      must(std::string("press ") + picture);
    must("advance 9.1");
    events();
  }
  // Continues the saved game from the title, as a player does once the app is open again.
  void continueGame() {
    must("advance 1.1");
    must("press ConIma");
    must("advance 4.1");
    events();
  }
  // The sound slots played since the last call to events(), in order.
  std::vector<std::string> sounds() {
    std::vector<std::string> slots;
    for (const auto& e : events()) {
      if (e["type"] == "sound") slots.push_back(e["slot"]);
    }
    return slots;
  }

  MemoryStore store;
  AdCalls adCalls;
  FakePrimaryAdNetwork primaryAds{adCalls};
  FakeSecondaryAdNetwork secondaryAds{adCalls};
  FakeReviewService reviewService;

 private:
  DriverTarget target() {
    DriverTarget t;
    t.runtime = [this]() -> Runtime& { return game_->runtime(); };
    t.restart = [this] { game_->restart(); };
    t.storeEntries = [this] { return store.entries(); };
    t.screenshot = [](const std::string&) { return std::string("no renderer in tests"); };
    if (game_->adStage()) {
      attachAdServices(t, *game_);
    } else {
      t.endAd = [](const std::string&) { return std::string("no advertisement is on screen"); };
    }
    t.wallAt = wallAtPosition;
    t.journal = &journal_;
    return t;
  }

  EventJournal journal_;
  GameLog log_;
  SilentAudio audio_;
  std::unique_ptr<Game> game_;
  Driver driver_;
};

class GameFixture : public ::testing::Test, public GameSession {};

}  // namespace sea::test
