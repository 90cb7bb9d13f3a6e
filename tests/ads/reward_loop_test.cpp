/*
 * Plays a rewarded advertisement through the whole game on one thread, moving time only by running
 * frames. Each test starts the advertisement at a chosen game time, steps past or short of the end
 * of its countdown, and then checks the log lines and the state of the hint.
 */
#include <gtest/gtest.h>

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

// Keeps information and warnings in one list without a lock, which is enough while a single thread
// runs the game. A line is counted only when it matches in full.
class RecordingLog final : public Log {
 public:
  void info(std::string_view text) override { lines.emplace_back(text); }
  void warning(std::string_view text) override { lines.emplace_back(text); }
  int count(const std::string& line) const {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }
  std::vector<std::string> lines;
};

// The game as on the page: the rewarded advertisement's countdown ends in a timed callback at
// a frame of the game's own loop, which has no other thread.
class RewardLoop : public ::testing::Test {
 protected:
  RewardLoop() {
    SimulationTiming timing;
    timing.interactive = true;
    timing.countdown = SimulationTiming::Countdown::GameLoop;
    AdFill fill = AdFill::none();
    fill.primary = PrimaryFill::Loaded;
    game_ = std::make_unique<Game>(shippedScene(gameRegistry()), gameRegistry(), store_, log_,
                                   journal_, audio_, fill, timing);
  }
  Item& item() { return static_cast<Item&>(*game_->runtime().controller("Item")->controller); }
  // Frames of 1/60 s up to game time `t`.
  void framesTo(double t) {
    // Time is derived from the frame count, so rounding errors do not add up, and the small margin
    // prevents an extra frame when `t` falls on one. For 6.98 it stops at frame 419 (6.983 s). A
    // `t` already passed runs nothing.
    while (frames_ / 60.0 < t - 1e-9)
      game_->runtime().frame(static_cast<double>(++frames_) / 60);
  }
  void watchAt(double t) {
    framesTo(t);
    item().hints.HintA->show();
    ASSERT_TRUE(game_->runtime().call("Item", "UserChoseToWatchAd"));
    ASSERT_EQ(game_->adStage()->screen().panel, ServiceScreen::Panel::Rewarded);
  }
  const char* const kRewarded = "HandleRewardedAdRewarded event received for 10 coins";

  // These are declared before game_, so they are destroyed after the game that was built with
  // them.
  EventJournal journal_;
  RecordingLog log_;
  MemoryStore store_;
  SilentAudio audio_;
  std::unique_ptr<Game> game_;
  long long frames_ = 0;
};

TEST_F(RewardLoop, TheRewardArrivesAtTheFrameTheCountdownEndsAndOpensTheHintOnce) {
  watchAt(2);
  // Started at 2 s, the countdown ends near 7 s: this stops just before it, and the next step, to
  // 7.02, just after.
  framesTo(6.98);
  EXPECT_EQ(item().hintLock.unlocked, 0);
  EXPECT_EQ(log_.count(kRewarded), 0);
  EXPECT_GT(game_->adStage()->screen().secondsLeft, 0);
  framesTo(7.02);
  EXPECT_EQ(log_.count(kRewarded), 1);
  EXPECT_EQ(item().hintLock.unlocked, 1);
  EXPECT_TRUE(item().hints.Hint->isVisible());
  EXPECT_EQ(game_->adStage()->screen().panel, ServiceScreen::Panel::Rewarded)
      << "the panel stays up until the player closes it";
  framesTo(12);
  EXPECT_EQ(log_.count(kRewarded), 1);
  game_->adStage()->closePanel();
  framesTo(12.1);
  EXPECT_EQ(log_.count("HandleRewardedAdClosed event received"), 1);
}

TEST_F(RewardLoop, APanelClosedBeforeTheEndOfItsCountdownRewardsNothing) {
  watchAt(2);
  framesTo(5);
  game_->adStage()->closePanel();
  // Well past 7 s, when the abandoned countdown would have ended, so a late reward would show up
  // here.
  framesTo(20);
  EXPECT_EQ(log_.count(kRewarded), 0);
  EXPECT_EQ(item().hintLock.unlocked, 0);
  EXPECT_TRUE(item().hints.HintA->isShown());
  EXPECT_FALSE(item().hints.Hint->isShown());
  // The next advertisement has loaded meanwhile: watched to its end, it rewards.
  watchAt(21);
  framesTo(26.02);
  EXPECT_EQ(log_.count(kRewarded), 1);
  EXPECT_EQ(item().hintLock.unlocked, 1);
}

}  // namespace
}  // namespace sea::test
