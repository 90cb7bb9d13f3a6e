#include <algorithm>

#include "support/game_fixture.h"

namespace sea::test {
namespace {

// The interstitial and banner controllers of the shipped scene on the simulated networks.
class InterstitialAds : public ::testing::Test {
 protected:
  static AdFill primaryOnly() {
    AdFill f = AdFill::none();
    f.primary = PrimaryFill::Loaded;
    return f;
  }
  static int count(const nlohmann::json& events, const std::string& type, const std::string& field,
                   const std::string& value) {
    return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const auto& e) {
      return e["type"] == type && e.value(field, "") == value;
    }));
  }
  static std::string panel(GameSession& game) {
    auto p = game.must("ads")["screen"]["panel"];
    return p.is_null() ? "" : p.get<std::string>();
  }
  static nlohmann::json banners(GameSession& game) { return game.must("ads")["screen"]["banners"]; }
  // Opens and closes the menu: its close asks for the counted interstitial.
  static void menuAndBack(GameSession& game) {
    game.must("press MenuButton");
    game.must("press MenuClose");
  }
};

TEST_F(InterstitialAds, EveryThirdMenuCloseShowsOneAndALoadMissingThenIsWaitedFor) {
  GameSession game(primaryOnly());
  game.playOpening();
  for (int round = 1; round <= 3; ++round) {
    menuAndBack(game);
    menuAndBack(game);
    EXPECT_EQ(panel(game), "") << round;
    EXPECT_EQ(game.value("AdsInterstialM.c"), 2);
    menuAndBack(game);
    EXPECT_EQ(panel(game), "interstitial") << round;
    EXPECT_EQ(game.value("AdsInterstialM.c"), 0);
    EXPECT_EQ(count(game.events(), "log", "text", "OK"), 1) << round;
    game.must("ad close");
    // The next interstitial takes a second to load.
    game.must("advance 1.1");
  }

  // The twelfth request shows one; asked three more times before the next has loaded, the
  // third finds none and keeps the count, so the next request, once it has loaded, shows it.
  for (int k = 0; k < 3; ++k)
    menuAndBack(game);
  EXPECT_EQ(panel(game), "interstitial");
  game.must("ad close");
  for (int k = 0; k < 3; ++k)
    menuAndBack(game);
  EXPECT_EQ(panel(game), "");
  EXPECT_EQ(game.value("AdsInterstialM.c"), 2);
  game.must("advance 1.1");
  menuAndBack(game);
  EXPECT_EQ(panel(game), "interstitial");
  EXPECT_EQ(game.value("AdsInterstialM.c"), 0);
}

TEST_F(InterstitialAds, OneCloseFiresTheCloseHookOnceAndStartsOneLoad) {
  GameSession game(primaryOnly());
  game.playOpening();
  game.must("advance 1.1");  // the banners have loaded
  game.must("press MenuButton");
  game.must("press MenuAnswer");
  game.events();
  game.must("press AnswerClose");  // shows the plain interstitial
  EXPECT_EQ(panel(game), "interstitial");
  game.must("advance 0.02");
  auto opened = game.events();
  EXPECT_EQ(count(opened, "log", "text", "HandleAdOpened event received"), 1);
  // The opening hook hides both banners while the interstitial covers the screen.
  EXPECT_EQ(count(opened, "log", "text", "Hide"), 2);
  EXPECT_EQ(banners(game), (nlohmann::json{{"top", 0}, {"bottom", 0}}));

  game.must("ad close");
  game.must("advance 0.02");
  auto closed = game.events();
  EXPECT_EQ(count(closed, "log", "text", "HandleAdClosed event received"), 1);
  EXPECT_EQ(count(closed, "log", "text", "Show"), 2);
  EXPECT_EQ(count(closed, "ad", "call", "interstitial.destroy"), 1);
  EXPECT_EQ(count(closed, "ad", "call", "interstitial.load"), 1);
  EXPECT_EQ(banners(game), (nlohmann::json{{"top", 1}, {"bottom", 1}}));
  game.must("advance 1.1");
  EXPECT_EQ(count(game.events(), "log", "text", "HandleAdLoaded event received"), 1);
}

TEST_F(InterstitialAds, ThePlainInterstitialFallsBackToTheSecondaryVideo) {
  AdFill fill = AdFill::none();
  fill.secondary = SecondaryFill::Ready;
  GameSession game(fill);
  game.playOpening();
  game.must("press MenuButton");
  game.must("press MenuAnswer");
  game.must("press AnswerClose");
  EXPECT_EQ(panel(game), "video");
  game.must("ad skip");
  EXPECT_EQ(panel(game), "");
}

TEST_F(InterstitialAds, ComingBackFromTheBackgroundShowsALoadedInterstitial) {
  GameSession game(primaryOnly());
  game.playOpening();
  game.must("pause");
  EXPECT_EQ(panel(game), "");  // going into the background does nothing
  EXPECT_FALSE(game.cmd("pause")["ok"].get<bool>());
  game.must("resume");
  EXPECT_EQ(panel(game), "interstitial");
  EXPECT_FALSE(game.cmd("resume")["ok"].get<bool>());
  game.must("ad close");
  // The next one is not loaded yet: coming back again shows nothing.
  game.must("pause");
  game.must("resume");
  EXPECT_EQ(panel(game), "");
}

TEST_F(InterstitialAds, NoFillShowsNothingAndIsNotRetried) {
  GameSession game(AdFill::none());
  game.playOpening();
  for (int k = 0; k < 3; ++k)
    menuAndBack(game);
  game.must("pause");
  game.must("resume");
  EXPECT_EQ(panel(game), "");
  game.must("advance 5");
  auto later = game.events();
  EXPECT_EQ(count(later, "ad", "call", "interstitial.load"), 0);
  EXPECT_EQ(count(later, "log", "text", "HandleAdLoaded event received"), 0);
}

TEST_F(InterstitialAds, EachEdgeKeepsOneBannerOverTenReturnsToTheTitle) {
  GameSession game(primaryOnly());
  game.playOpening();
  game.must("advance 1.1");
  EXPECT_EQ(banners(game), (nlohmann::json{{"top", 1}, {"bottom", 1}}));
  for (int round = 1; round <= 10; ++round) {
    game.must("press MenuButton");
    game.must("press MenuHome");
    game.must("press HomeTitle");
    game.must("advance 1.6");
    ASSERT_TRUE(game.visible("Item.Title")) << round;
    // The banners of the last game stay up over the title.
    EXPECT_EQ(banners(game), (nlohmann::json{{"top", 1}, {"bottom", 1}})) << round;
    game.playOpening();
    game.must("advance 1.1");
    EXPECT_EQ(banners(game), (nlohmann::json{{"top", 1}, {"bottom", 1}})) << round;
  }
}

}  // namespace
}  // namespace sea::test
