#include <atomic>
#include <thread>

#include "support/fake_ads.h"
#include "support/game_fixture.h"

namespace sea::test {
namespace {

class HintRewardThread : public GameFixture {};

// The primary network reports the reward from a thread of its own while the game runs its
// frames; the next frame after it hands the reward over.
TEST_F(HintRewardThread, ARewardFromTheNetworksThreadUnlocksTheHintInAFrame) {
  primaryAds.rewardedLoaded = true;
  playOpening();
  must("press MenuButton");
  must("press MenuHint");
  must("press HintWatch");
  ASSERT_TRUE(visible("Item.HintA"));

  std::atomic<bool> rewarded = false;
  std::thread network([&] {
    primaryAds.current().handlers.earnedReward("coins", 10);
    rewarded = true;
  });
  bool unlocked = false;
  for (int frame = 0; frame < 1000000 && !unlocked; ++frame) {
    const bool rewardedBefore = rewarded;
    must("advance 0.02");
    unlocked = rewardedBefore && visible("Item.Hint");
  }
  network.join();
  EXPECT_TRUE(unlocked);
  EXPECT_FALSE(visible("Item.HintA"));
  EXPECT_EQ(value("Item.i"), 1);
}

}  // namespace
}  // namespace sea::test
