#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "app/game.h"
#include "backends/services/ad_stage.h"
#include "flow/item.h"
#include "runtime/audio_out.h"
#include "runtime/event_journal.h"
#include "runtime/runtime.h"
#include "runtime/scene.h"
#include "support/game_fixture.h"
#include "support/memory_store.h"

namespace sea::test {
namespace {

// A log that may be written from any thread, as the window's is.
class LockedLog final : public Log {
 public:
  void info(std::string_view text) override { add(text); }
  void warning(std::string_view text) override { add(text); }
  int count(const std::string& line) {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count(lines_.begin(), lines_.end(), line));
  }

 private:
  void add(std::string_view text) {
    std::lock_guard lock(mutex_);
    lines_.emplace_back(text);
  }
  std::mutex mutex_;
  std::vector<std::string> lines_;
};

// The game as in a window: the rewarded advertisement's countdown runs on a thread of its own
// (briefly here) and reports the reward from there while the game thread runs frames.
class RewardThread : public ::testing::Test {
 protected:
  RewardThread() {
    SimulationTiming timing;
    timing.interactive = true;
    timing.loadSeconds = 0;
    timing.countdownSeconds = 0.02;
    AdFill fill = AdFill::none();
    fill.primary = PrimaryFill::Loaded;
    game_ = std::make_unique<Game>(shippedScene(gameRegistry()), gameRegistry(), store_, log_,
                                   journal_, audio_, fill, timing);
  }
  Item& item() { return static_cast<Item&>(*game_->runtime().controller("Item")->controller); }
  void frame() {
    time_ += 1.0 / 60;
    game_->runtime().frame(time_);
  }
  // Runs frames, without waiting between them, until `done` or two seconds have passed.
  template <class Done>
  bool framesUntil(Done done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!done() && std::chrono::steady_clock::now() < deadline)
      frame();
    return done();
  }
  void watch() {
    frame();  // the first advertisement has loaded
    item().hints.HintA->show();
    ASSERT_TRUE(game_->runtime().call("Item", "UserChoseToWatchAd"));
    ASSERT_EQ(game_->adStage()->screen().panel, ServiceScreen::Panel::Rewarded);
  }

  EventJournal journal_;  // disabled, as in a window
  LockedLog log_;
  MemoryStore store_;
  SilentAudio audio_;
  std::unique_ptr<Game> game_;
  double time_ = 0;
};

TEST_F(RewardThread, ARewardFromAnotherThreadWhileFramesRunIsActedOnOnce) {
  watch();
  ASSERT_TRUE(framesUntil([&] { return item().hintLock.unlocked == 1; }));
  EXPECT_TRUE(item().hints.Hint->isVisible());
  EXPECT_FALSE(item().hints.HintA->isShown());
  EXPECT_EQ(log_.count("HandleRewardedAdRewarded event received for 10 coins"), 1);

  // Offered again: the reward was consumed and opens nothing more.
  item().hints.Hint->hide();
  item().hints.HintA->show();
  for (int k = 0; k < 30; ++k)
    frame();
  EXPECT_TRUE(item().hints.HintA->isShown());
  EXPECT_FALSE(item().hints.Hint->isShown());

  // The player closes the panel: the close reaches the game at the next frame and a new
  // advertisement is loaded.
  game_->adStage()->closePanel();
  frame();
  EXPECT_EQ(log_.count("HandleRewardedAdClosed event received"), 1);
  EXPECT_FALSE(item().rewardedAd.isRewarded);
}

// Closing the app waits for a reward in progress, and a reward of the closed app never
// reaches the new one.
TEST_F(RewardThread, ClosingTheAppAsTheRewardArrivesIsSafe) {
  for (int round = 0; round < 20; ++round) {
    watch();
    std::this_thread::sleep_for(std::chrono::microseconds(19500 + 100 * round));
    game_->restart();
    time_ = 0;
    for (int k = 0; k < 3; ++k)
      frame();
    EXPECT_EQ(item().hintLock.unlocked, 0) << round;
    EXPECT_FALSE(item().hints.Hint->isShown()) << round;
  }
}

}  // namespace
}  // namespace sea::test
