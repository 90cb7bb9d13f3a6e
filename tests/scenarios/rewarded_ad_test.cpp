/*
 * Follows the hint offer through the ways its video can go: watched, closed early, failed, served
 * by the secondary network or not available at all. Each test builds its own session with a chosen
 * fill, opens the offer, presses HintWatch and ends the advertisement with an `ad` command. The
 * results are read from the screen, from Item.i and from the event log. Handlers' effects are
 * checked after a short advance, because they are acted on in a later frame, and every read of the
 * events clears them.
 */
#include <algorithm>

#include "support/game_fixture.h"

namespace sea::test {
namespace {

// The rewarded hint video on the simulated networks, ended by the driver's `ad` command.
class RewardedAd : public ::testing::Test {
 protected:
  // Starts from no fill at all, so a test gets just the two networks' answers it names.
  static AdFill fill(PrimaryFill primary, SecondaryFill secondary) {
    AdFill f = AdFill::none();
    f.primary = primary;
    f.secondary = secondary;
    return f;
  }
  // Plays to free play and opens the offer of the first hint.
  static void openOffer(GameSession& game) {
    game.playOpening();
    game.must("press MenuButton");
    game.must("press MenuHint");
    // A failed assertion here returns from this helper only; the calling test carries on.
    ASSERT_TRUE(game.visible("Item.HintA"));
    // Clears the log of the opening, so a test's counts start with the offer on screen.
    game.events();
  }
  static std::vector<std::string> logLines(const nlohmann::json& events) {
    std::vector<std::string> lines;
    for (const auto& e : events) {
      if (e["type"] == "log") lines.push_back(e["text"]);
    }
    return lines;
  }
  static int count(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }
};

TEST_F(RewardedAd, APrimaryVideoWatchedToTheEndOpensTheHintOnceInTheNextFrame) {
  GameSession game(fill(PrimaryFill::Loaded, SecondaryFill::Ready));
  openOffer(game);
  game.must("press HintWatch");
  EXPECT_EQ(game.must("ads")["screen"]["panel"], "rewarded");
  EXPECT_TRUE(game.visible("Item.HintA"));
  EXPECT_FALSE(game.visible("Item.Hint"));
  // The game cannot be pressed under the advertisement.
  auto covered = game.cmd("press HintDecline");
  EXPECT_FALSE(covered["ok"].get<bool>());
  EXPECT_NE(covered["error"].get<std::string>().find("rewarded advertisement"), std::string::npos);

  game.must("advance 0.02");
  game.must("ad reward");
  EXPECT_TRUE(game.must("ads")["screen"]["panel"].is_null());
  EXPECT_TRUE(game.visible("Item.HintA"));  // the reward is acted on in the next frame
  EXPECT_EQ(game.value("Item.i"), 0);
  game.must("advance 0.02");
  EXPECT_TRUE(game.visible("Item.Hint"));
  EXPECT_FALSE(game.visible("Item.HintA"));
  EXPECT_EQ(game.value("Item.i"), 1);

  auto lines = logLines(game.events());
  const std::vector<std::string> expected = {
      "HandleRewardedAdOpening event received",
      "HandleRewardedAdRewarded event received for 10 coins",
      "HandleRewardedAdClosed event received",
  };
  // Only the rewarded handlers' lines are compared, so other log output cannot disturb the
  // expected order: the reward is reported before the close.
  std::vector<std::string> adLines;
  std::copy_if(lines.begin(), lines.end(), std::back_inserter(adLines),
               [](const std::string& l) { return l.rfind("HandleRewardedAd", 0) == 0; });
  EXPECT_EQ(adLines, expected);
  // The close brought the next advertisement, loaded a second later.
  game.must("advance 1.0");
  // With the frame above, 1.02 s have passed since the close, just enough for the one-second load.
  // A count of 1 also rules out a second load from the same close.
  EXPECT_EQ(count(logLines(game.events()), "HandleRewardedAdLoaded event received"), 1);
}

TEST_F(RewardedAd, ClosedWithoutRewardKeepsTheOfferAndTheLock) {
  GameSession game(fill(PrimaryFill::Loaded, SecondaryFill::Ready));
  openOffer(game);
  game.must("press HintWatch");
  game.must("ad close");
  // Several frames pass, enough for a reward to take effect had the early close wrongly granted
  // one.
  game.must("advance 0.1");
  EXPECT_TRUE(game.visible("Item.HintA"));
  EXPECT_FALSE(game.visible("Item.Hint"));
  EXPECT_EQ(game.value("Item.i"), 0);
  // Pressed again before the next advertisement has loaded, the secondary network serves.
  game.must("press HintWatch");
  EXPECT_EQ(game.must("ads")["screen"]["panel"], "video");
  // Here the unlock comes as the video starts, without waiting for it to be watched.
  EXPECT_EQ(game.value("Item.i"), 1);
}

TEST_F(RewardedAd, OnlyTheFirstAdvertisementOfALoadReportsOpeningAndFailureToShow) {
  GameSession game(fill(PrimaryFill::Loaded, SecondaryFill::None));
  openOffer(game);
  game.must("press HintWatch");
  game.must("advance 0.02");
  game.must("ad fail");
  game.must("advance 0.02");
  auto lines = logLines(game.events());
  EXPECT_EQ(count(lines, "HandleRewardedAdOpening event received"), 1);
  EXPECT_EQ(
      count(lines,
            "HandleRewardedAdFailedToShow event received with message: simulated show failure"),
      1);
  // A failed show brings no close, so no new advertisement: the next press finds none loaded
  // and shows the hint without unlocking it.
  game.must("press HintWatch");
  EXPECT_TRUE(game.visible("Item.Hint"));
  EXPECT_EQ(game.value("Item.i"), 0);

  // In a fresh app, a close replaces the first advertisement; the one that follows it reports
  // neither its opening nor a failure.
  game.must("restart");
  openOffer(game);
  game.must("press HintWatch");
  game.must("ad close");
  // Gives the replacement time to load. Without this wait the next press would find no primary
  // advertisement and the checks on its handlers would prove nothing.
  game.must("advance 1.1");
  // This read also removes the first advertisement's opening line, which would otherwise be
  // counted against the replacement below.
  auto subscribed = game.events();
  std::vector<std::string> handlers;
  for (const auto& e : subscribed) {
    if (e["type"] == "ad" && e["call"] == "rewarded.subscribe") handlers.push_back(e["detail"]);
  }
  // The replacement is subscribed to three events, with opening and failure to show not among
  // them, which is why it stays silent about both.
  EXPECT_EQ(handlers, (std::vector<std::string>{"loaded,earnedReward,closed"}));
  game.must("press HintWatch");
  game.must("advance 0.02");
  game.must("ad fail");
  game.must("advance 0.02");
  lines = logLines(game.events());
  EXPECT_EQ(count(lines, "HandleRewardedAdOpening event received"), 0);
  // Searches for a fragment instead of the full line, so a failure report with any other message
  // is caught too.
  for (const auto& line : lines)
    EXPECT_EQ(line.find("FailedToShow"), std::string::npos) << line;
}

TEST_F(RewardedAd, AShowThatFailsLeavesTheOfferUpAndTheNextPressFallsThrough) {
  GameSession game(fill(PrimaryFill::ShowFails, SecondaryFill::None));
  openOffer(game);
  game.must("press HintWatch");
  // The show fails at once, so nothing covers the game and HintWatch can be pressed again.
  EXPECT_TRUE(game.must("ads")["screen"]["panel"].is_null());
  game.must("advance 0.02");
  EXPECT_EQ(
      count(logLines(game.events()),
            "HandleRewardedAdFailedToShow event received with message: simulated show failure"),
      1);
  EXPECT_TRUE(game.visible("Item.HintA"));
  EXPECT_EQ(game.value("Item.i"), 0);
  // The failed advertisement is used up and no close has brought another; with no secondary video
  // either, the hint opens but stays locked.
  game.must("press HintWatch");
  EXPECT_TRUE(game.visible("Item.Hint"));
  EXPECT_EQ(game.value("Item.i"), 0);
}

TEST_F(RewardedAd, WithOnlyTheSecondaryNetworkTheHintUnlocksAtOnceEvenIfTheVideoFails) {
  GameSession game(fill(PrimaryFill::None, SecondaryFill::Ready));
  openOffer(game);
  game.must("press HintWatch");
  EXPECT_EQ(game.value("Item.i"), 1);
  EXPECT_TRUE(game.visible("Item.Hint"));
  EXPECT_FALSE(game.visible("Item.HintA"));
  EXPECT_EQ(game.must("ads")["screen"]["panel"], "video");
  // The failure arrives after the unlock and does not take it back; all it leaves is a warning in
  // the log.
  game.must("ad fail");
  game.must("advance 0.02");
  EXPECT_EQ(game.value("Item.i"), 1);
  bool warned = false;
  for (const auto& e : game.events()) {
    warned = warned || (e["type"] == "log" && e["level"] == "warning" &&
                        e["text"] == "The ad did not finish due to an error.");
  }
  EXPECT_TRUE(warned);
}

TEST_F(RewardedAd, WithNoVideoAnywhereTheHintShowsLockedAndTheOfferComesBack) {
  GameSession game(AdFill::none());
  openOffer(game);
  game.must("press HintWatch");
  EXPECT_TRUE(game.visible("Item.Hint"));
  EXPECT_EQ(game.value("Item.i"), 0);
  EXPECT_TRUE(game.must("ads")["screen"]["panel"].is_null());
  game.must("press HintClose");
  // The offer returns because showing the hint without a video did not unlock it.
  game.must("press MenuHint");
  EXPECT_TRUE(game.visible("Item.HintA"));
}

TEST_F(RewardedAd, TheRewardedPlacementIsShownWhenReadyAndOtherwiseExcused) {
  const std::string excuse = "Rewarded video is not ready at the moment! Please try again later!";
  GameSession none(AdFill::none());
  none.must("advance 1.1");
  none.events();
  // Calls the method directly, without going through the hint offer, so it can be tried from the
  // title.
  none.must("call Item.ShowRewardedVideo");
  EXPECT_EQ(count(logLines(none.events()), excuse), 1);

  GameSession ready(fill(PrimaryFill::None, SecondaryFill::Ready));
  ready.must("advance 1.1");
  ready.events();
  ready.must("call Item.ShowRewardedVideo");
  bool shown = false;
  for (const auto& e : ready.events()) {
    // The panel alone reads "video" for an interstitial from the secondary network as well; the
    // event's detail tells which placement was asked for.
    shown = shown || (e["type"] == "ad" && e["call"] == "show" && e["detail"] == "rewardedVideo");
  }
  EXPECT_TRUE(shown);
  EXPECT_EQ(ready.must("ads")["screen"]["panel"], "video");
}

TEST_F(RewardedAd, TheDriverRefusesEndingsThatDoNotFitWhatIsOnScreen) {
  GameSession game(fill(PrimaryFill::Loaded, SecondaryFill::None));
  EXPECT_EQ(game.cmd("ad close")["error"], "no advertisement is on screen");
  openOffer(game);
  game.must("press HintWatch");
  // `finish` is a known ending that does not suit a rewarded panel, and `wave` is none at all.
  // Both must be refused without closing what is on screen, as the last check shows.
  EXPECT_FALSE(game.cmd("ad finish")["ok"].get<bool>());
  EXPECT_FALSE(game.cmd("ad wave")["ok"].get<bool>());
  EXPECT_EQ(game.must("ads")["screen"]["panel"], "rewarded");
}

}  // namespace
}  // namespace sea::test
