/*
 * Builds a complete game around an in-memory store and turns test calls into text commands for its
 * driver. `Parts` owns the objects, and the session's public references point into it. A helper's
 * command goes through must() and cmd() to the driver, which reaches the game through the
 * callbacks set in target(). Answers come back as JSON. events() and sounds() draw on the same
 * record, so what one has read the other no longer returns.
 */
#include "support/game_fixture.h"

#include <optional>

#include "app/driver_ads.h"
#include "app/game.h"
#include "backends/driver/driver.h"
#include "navigation/wall_table.h"
#include "runtime/audio_out.h"
#include "runtime/event_journal.h"
#include "runtime/scene_loader.h"
#include "support/fake_ads.h"
#include "support/memory_store.h"

namespace sea::test {

// What a session runs: the store, the fake networks, the host services, the game and the
// driver that talks to it.
struct GameSession::Parts {
  explicit Parts(std::optional<AdFill> fill)
      : game(fill ? std::make_unique<Game>(shippedScene(gameRegistry()), gameRegistry(), store, log,
                                           journal, audio, *fill, SimulationTiming{})
                  : std::make_unique<Game>(shippedScene(gameRegistry()), gameRegistry(), store, log,
                                           journal, audio,
                                           AdServices{primaryAds, secondaryAds, reviewService})),
        driver(target()) {
    journal.enable();
  }

  // Runs while the driver is being constructed and already dereferences `game`, so `game` must be
  // built first. The callbacks capture `this`, which stays valid because `Parts` lives on the heap
  // and only its owning pointer is moved.
  DriverTarget target() {
    DriverTarget t;
    t.runtime = [this]() -> Runtime& { return game->runtime(); };
    t.restart = [this] { game->restart(); };
    t.storeEntries = [this] { return store.entries(); };
    t.screenshot = [](const std::string&) { return std::string("no renderer in tests"); };
    if (game->adStage()) {
      attachAdServices(t, *game);
    } else {
      t.endAd = [](const std::string&) { return std::string("no advertisement is on screen"); };
    }
    t.wallAt = wallAtPosition;
    t.setLanguage = [this](Language language) { game->setLanguage(language); };
    t.journal = &journal;
    return t;
  }

  // Members are built in this order and destroyed in reverse: the fakes need `adCalls`, `log`
  // needs `journal`, `game` needs what stands above it, and `driver` needs `game`. Reordering them
  // would hand out objects not yet constructed.
  MemoryStore store;
  AdCalls adCalls;
  FakePrimaryAdNetwork primaryAds{adCalls};
  FakeSecondaryAdNetwork secondaryAds{adCalls};
  FakeReviewService reviewService;
  EventJournal journal;
  GameLog log{journal, nullptr};
  SilentAudio audio;
  std::unique_ptr<Game> game;
  Driver driver;
};

GameSession::GameSession() : GameSession(std::make_unique<Parts>(std::nullopt)) {}

GameSession::GameSession(AdFill fill) : GameSession(std::make_unique<Parts>(fill)) {}

// `parts_` is declared before the references in the class, so it is already set when they are
// bound through it.
GameSession::GameSession(std::unique_ptr<Parts> parts)
    : parts_(std::move(parts)),
      store(parts_->store),
      adCalls(parts_->adCalls),
      primaryAds(parts_->primaryAds),
      secondaryAds(parts_->secondaryAds),
      reviewService(parts_->reviewService) {}

GameSession::~GameSession() = default;

nlohmann::json GameSession::cmd(const std::string& line) {
  bool quit = false;
  return parts_->driver.execute(line, quit);
}

// A refused command records a test failure but does not stop the test; the answer is still
// returned to the caller.
nlohmann::json GameSession::must(const std::string& line) {
  auto answer = cmd(line);
  EXPECT_TRUE(answer["ok"].get<bool>()) << line << " -> " << answer.dump();
  return answer;
}

nlohmann::json GameSession::events() {
  return must("events")["events"];
}

bool GameSession::visible(const std::string& name) {
  return must("shown " + name)["visible"].get<bool>();
}

nlohmann::json GameSession::value(const std::string& field) {
  return must("get " + field)["value"];
}

Runtime& GameSession::runtime() {
  return parts_->game->runtime();
}

void GameSession::continueDriverFrom(double seconds) {
  parts_->driver.continueFrom(seconds);
}

void GameSession::playOpening() {
  must("advance 1.1");
  must("press StaIma");
  if (visible("Item.Saisyo")) must("press SaisyoYes");
  must("advance 5.1");
  for (const char* picture : {"KaiwaO", "KaiwaT", "KaiwaTh", "KaiwaF"})
    must(std::string("press ") + picture);
  must("advance 9.1");
  // Drops what the opening recorded, so a test's first events() holds only what follows.
  events();
}

void GameSession::continueGame() {
  must("advance 1.1");
  must("press ConIma");
  must("advance 4.1");
  events();
}

std::vector<std::string> GameSession::sounds() {
  std::vector<std::string> slots;
  for (const auto& e : events()) {
    if (e["type"] == "sound") slots.push_back(e["slot"]);
  }
  return slots;
}

}  // namespace sea::test
