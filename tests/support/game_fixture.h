#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "backends/services/ad_fill.h"
#include "support/shipped_scene.h"

namespace sea {
class Runtime;
}  // namespace sea

namespace sea::test {

class MemoryStore;
class FakePrimaryAdNetwork;
class FakeSecondaryAdNetwork;
class FakeReviewService;
using AdCalls = std::vector<std::string>;

// The game on the shipped scene and an in-memory store, driven through the driver protocol:
// with fake networks the test fires by hand, or with the simulated ones of a fill, ended by the
// driver's `ad` command as in `sea-escape --driver`. The store and the fakes are declared in
// support/memory_store.h and support/fake_ads.h, for the tests that look into them.
class GameSession {
 public:
  GameSession();
  explicit GameSession(AdFill fill);
  virtual ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Sends one driver command and returns its answer (to another game, such as the web page's,
  // in a session that overrides it).
  virtual nlohmann::json cmd(const std::string& line);
  // Sends a command that must succeed.
  nlohmann::json must(const std::string& line);
  // Everything recorded since the last call (a copy: safe to iterate).
  nlohmann::json events();
  bool visible(const std::string& name);
  nlohmann::json value(const std::string& field);
  Runtime& runtime();
  // The driver takes over after frames ran without it (as on a live page).
  void continueDriverFrom(double seconds);
  // Plays a new game from the title to free play, pressing what a player presses (and
  // confirming, when a game was started before).
  void playOpening();
  // Continues the saved game from the title, as a player does once the app is open again.
  void continueGame();
  // The sound slots played since the last call to events(), in order.
  std::vector<std::string> sounds();

 private:
  struct Parts;
  explicit GameSession(std::unique_ptr<Parts> parts);
  std::unique_ptr<Parts> parts_;

 public:
  MemoryStore& store;
  AdCalls& adCalls;
  FakePrimaryAdNetwork& primaryAds;
  FakeSecondaryAdNetwork& secondaryAds;
  FakeReviewService& reviewService;
};

class GameFixture : public ::testing::Test, public GameSession {};

}  // namespace sea::test
