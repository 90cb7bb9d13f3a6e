/*
 * Checks the hint and answer texts, the choice of stage from the progress flags, and the lock that
 * decides whether the menu opens the hint or the offer of a video. The video tests set which fake
 * network has one and then press through the menu. A primary reward arrives through a handler and
 * takes effect in the next frame, while a secondary video unlocks as soon as it is shown. With
 * neither, the hint opens once and the lock stays.
 */
#include <fstream>

#include "flow/item.h"
#include "hints/hint_stages.h"
#include "host/text_label.h"
#include "runtime/runtime.h"
#include "runtime/scene.h"
#include "support/fake_ads.h"
#include "support/game_fixture.h"
#include "support/set_flag.h"

namespace sea::test {
namespace {

class Hints : public GameFixture {
 protected:
  Item& item() { return static_cast<Item&>(*runtime().controller("Item")->controller); }
  std::string hintText() { return must("text Item.text")["text"]; }
  std::string answerText() { return must("text Item.textA")["text"]; }
};

// The texts are kept in a file apart from the code's table. If it is missing or malformed the
// parse throws, so a test cannot pass on an empty list.
nlohmann::json expectedTexts() {
  std::ifstream in(std::string(SEA_SOURCE_DIR) + "/tests/hints/stage_texts.json");
  return nlohmann::json::parse(in);
}

TEST_F(Hints, EveryStageTextIsExact) {
  auto expected = expectedTexts();
  // Stops the test on a mismatch, because the loop uses one index for both lists.
  ASSERT_EQ(expected.size(), kHintStages.size());
  for (std::size_t k = 0; k < kHintStages.size(); ++k) {
    EXPECT_EQ(kHintStages[k].hint, expected[k]["hint"].get<std::string>()) << "stage " << k + 1;
    EXPECT_EQ(kHintStages[k].answerText(), expected[k]["answer"].get<std::string>())
        << "stage " << k + 1;
  }
}

// For each stage: every earlier flag true, its own false, and every later one true, so a
// choice that read later flags or skipped the first false one would pick another stage.
TEST_F(Hints, TheFirstFalseFlagChoosesTheStage) {
  auto expected = expectedTexts();
  auto setEveryFlag = [&] {
    for (const auto& stage : expected)
      setFlag(runtime(), "Item." + stage["flag"].get<std::string>(), true);
  };
  for (std::size_t k = 0; k < expected.size(); ++k) {
    // Undoes the previous pass's false flag. For k = 2 the third flag is then the one false flag,
    // so the third stage's texts must appear.
    setEveryFlag();
    setFlag(runtime(), "Item." + expected[k]["flag"].get<std::string>(), false);
    must("call Item.PushButtonHint");
    must("call Item.PushButtonAnswer");
    EXPECT_EQ(hintText(), expected[k]["hint"].get<std::string>()) << "stage " << k + 1;
    EXPECT_EQ(answerText(), expected[k]["answer"].get<std::string>()) << "stage " << k + 1;
  }
  setEveryFlag();
  // Marker texts are needed because the labels still hold the last stage's texts; writing those
  // again would otherwise go unnoticed.
  item().hints.text->setText("unchanged");
  item().hints.textA->setText("unchanged too");
  must("call Item.PushButtonHint");
  must("call Item.PushButtonAnswer");
  EXPECT_EQ(hintText(), "unchanged");
  EXPECT_EQ(answerText(), "unchanged too");
}

TEST_F(Hints, TheLockDecidesBetweenOfferAndHint) {
  playOpening();
  must("press MenuButton");
  must("press MenuHint");
  EXPECT_TRUE(visible("Item.HintA"));
  EXPECT_FALSE(visible("Item.MenuG"));
  must("press HintDecline");
  EXPECT_TRUE(visible("Item.MenuG"));
  EXPECT_FALSE(visible("Item.HintA"));

  // Opens the lock directly, so the same menu button can be compared in both states without a
  // video.
  item().hintLock.unlocked = 1;
  must("press MenuHint");
  EXPECT_TRUE(visible("Item.Hint"));
  EXPECT_TRUE(visible("Item.MenuG"));  // the hint opens over the menu
  EXPECT_FALSE(visible("Item.HintA"));
  must("press HintClose");
  EXPECT_FALSE(visible("Item.Hint"));
  EXPECT_TRUE(visible("Item.MenuG"));
  // In press order: menu se5, hint se5, decline se3, hint se5, close se3.
  EXPECT_EQ(sounds(), (std::vector<std::string>{"se5", "se5", "se3", "se5", "se3"}));
}

TEST_F(Hints, WithNoVideoAnywhereTheHintShowsButStaysLocked) {
  playOpening();
  must("press MenuButton");
  must("press MenuHint");
  must("press HintWatch");
  EXPECT_TRUE(visible("Item.Hint"));
  EXPECT_FALSE(visible("Item.HintA"));
  // The hint was shown without unlocking, which is why the next press of the menu's hint brings
  // the offer back.
  EXPECT_EQ(value("Item.i"), 0);
  EXPECT_EQ(hintText(), expectedTexts()[0]["hint"].get<std::string>());
  must("press HintClose");
  must("press MenuHint");
  EXPECT_TRUE(visible("Item.HintA"));
}

TEST_F(Hints, APrimaryVideoLeavesTheOfferUpUntilTheRewardArrivesInAFrame) {
  primaryAds.rewardedLoaded = true;
  playOpening();
  must("press MenuButton");
  must("press MenuHint");
  adCalls.clear();
  must("press HintWatch");
  // The full list is compared, so with a primary video loaded the secondary network must not be
  // called at all.
  EXPECT_EQ(adCalls, (AdCalls{"primary rewarded.show"}));
  EXPECT_TRUE(visible("Item.HintA"));
  EXPECT_FALSE(visible("Item.Hint"));

  // Must come before the close below, after which current() is the replacement advertisement.
  primaryAds.current().handlers.earnedReward("coins", 10);
  EXPECT_TRUE(visible("Item.HintA"));  // nothing happens until the next frame
  must("advance 0.02");
  EXPECT_TRUE(visible("Item.Hint"));
  EXPECT_FALSE(visible("Item.HintA"));
  EXPECT_EQ(value("Item.i"), 1);
  bool logged = false;
  for (const auto& e : events()) {
    // Not every event has a text, so the lookup falls back to an empty string.
    logged =
        logged || e.value("text", "") == "HandleRewardedAdRewarded event received for 10 coins";
  }
  EXPECT_TRUE(logged);

  // Closing replaces the advertisement; only the first one reports opening and failures.
  primaryAds.current().handlers.closed();
  ASSERT_EQ(primaryAds.rewarded.size(), 2u);
  EXPECT_FALSE(primaryAds.current().handlers.opening);
  EXPECT_FALSE(primaryAds.current().handlers.failedToShow);
  EXPECT_TRUE(primaryAds.rewarded[0]->handlers.opening);
  EXPECT_FALSE(primaryAds.rewarded[0]->held);  // freed by the close that replaced it
}

TEST_F(Hints, ClosingThePrimaryVideoWithoutRewardLeavesTheHintLocked) {
  primaryAds.rewardedLoaded = true;
  playOpening();
  must("press MenuButton");
  must("press MenuHint");
  must("press HintWatch");
  // Closes with no reward reported, and the frames that follow must not unlock anything.
  primaryAds.current().handlers.closed();
  must("advance 0.1");
  EXPECT_TRUE(visible("Item.HintA"));
  EXPECT_EQ(value("Item.i"), 0);
}

TEST_F(Hints, ASecondaryVideoUnlocksAtOnceWhateverItsOutcome) {
  secondaryAds.ready = true;
  playOpening();
  must("press MenuButton");
  must("press MenuHint");
  adCalls.clear();
  must("press HintWatch");
  EXPECT_EQ(adCalls, (AdCalls{"secondary show"}));
  // No frame has been advanced since the press, so the unlock happens within the press itself.
  EXPECT_EQ(value("Item.i"), 1);
  EXPECT_TRUE(visible("Item.Hint"));
  EXPECT_FALSE(visible("Item.HintA"));
  ASSERT_EQ(secondaryAds.listeners.size(), 1u);
  // The failure arrives after the unlock; it must neither take it back nor add another, and leaves
  // just a warning.
  secondaryAds.listeners[0]->onAdsFinish("rewardedVideo", ShowResult::Failed);
  EXPECT_EQ(value("Item.i"), 1);
  bool warned = false;
  for (const auto& e : events()) {
    warned = warned || (e.value("level", "") == "warning" &&
                        e.value("text", "") == "The ad did not finish due to an error.");
  }
  EXPECT_TRUE(warned);
}

TEST_F(Hints, TheAnswerOpensWhateverTheLock) {
  playOpening();
  must("press MenuButton");
  must("press MenuAnswer");
  EXPECT_TRUE(visible("Item.AnwserB"));
  // Nothing has unlocked a hint here, and a game fresh from the opening is at the first stage.
  EXPECT_EQ(answerText(), expectedTexts()[0]["answer"].get<std::string>());
  must("press AnswerClose");
  EXPECT_FALSE(visible("Item.AnwserB"));
  EXPECT_EQ(sounds(), (std::vector<std::string>{"se5", "se3", "se3"}));
}

}  // namespace
}  // namespace sea::test
