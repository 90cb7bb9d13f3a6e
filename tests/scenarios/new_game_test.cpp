/*
 * Plays the start of a game on simulated time: the title, the opening, the conversation and the
 * way into free play, then the question asked before an old game is erased and the reload back to
 * the title. A timed step is usually caught between two advances, one ending 0.01 s before it and
 * one 0.01 s after. The advances of a test add up, so changing one shifts the checks that follow
 * it.
 */
#include "support/game_fixture.h"
#include "support/memory_store.h"

namespace sea::test {
namespace {

class NewGame : public GameFixture {};

const char* const kTitlePictures[] = {"Item.Brenmoor", "Item.Sollivane", "Item.StaIma",
                                      "Item.ConIma"};

TEST_F(NewGame, TitlePicturesAppearTogetherOneSecondAfterStart) {
  must("advance 0.99");
  for (const char* p : kTitlePictures)
    EXPECT_FALSE(visible(p)) << p;
  must("advance 0.02");
  for (const char* p : kTitlePictures)
    EXPECT_TRUE(visible(p)) << p;
  EXPECT_TRUE(visible("Item.Title"));
}

TEST_F(NewGame, OpeningAndConversationFollowTheirTimeline) {
  must("advance 1.1");
  EXPECT_EQ(must("press StaIma")["pressed"], "StaIma");
  // The press is at t = 1.1; each check sits just before and just after its step.
  EXPECT_TRUE(visible("Item.WhiteOp"));
  // The title goes 1.4 s after the press: it is still there at 1.39 s and gone at 1.41 s.
  must("advance 1.39");
  EXPECT_TRUE(visible("Item.Title"));
  must("advance 0.02");
  EXPECT_FALSE(visible("Item.Title"));
  EXPECT_TRUE(visible("Item.SOpning"));
  must("advance 2.58");  // 3.99 s after the press
  EXPECT_TRUE(visible("Item.WhiteOp"));
  must("advance 0.02");
  EXPECT_FALSE(visible("Item.WhiteOp"));
  EXPECT_TRUE(visible("Item.InterstiAd"));
  must("advance 0.98");  // 4.99 s
  EXPECT_FALSE(visible("Item.KaiwaO"));
  must("advance 0.02");
  EXPECT_TRUE(visible("Item.KaiBlack"));
  EXPECT_TRUE(visible("Item.KaiwaO"));
  // Throws away the events so far, so that the sound list below holds just what the presses on the
  // conversation lines play.
  must("events");

  must("press KaiwaO");
  EXPECT_TRUE(visible("Item.KaiwaT"));
  EXPECT_TRUE(must("shown Item.OBoxOp")["self"].get<bool>());
  must("press KaiwaT");
  must("press KaiwaTh");
  EXPECT_TRUE(visible("Item.KaiwaF"));
  std::vector<std::string> sounds;
  for (const auto& e : events()) {
    if (e["type"] == "sound") sounds.push_back(e["slot"]);
  }
  EXPECT_EQ(sounds, (std::vector<std::string>{"se6", "se9", "se9"}));

  must("press KaiwaF");
  EXPECT_FALSE(visible("Item.KaiBlack"));
  EXPECT_TRUE(visible("Item.WhiteOp"));
  // Presses happen on the last whole frame (6.1 s), 0.01 s before the time asked for so far.
  must("advance 1.38");
  EXPECT_FALSE(must("shown Item.KuziraHazi")["self"].get<bool>());
  must("advance 0.02");
  EXPECT_TRUE(must("shown Item.KuziraHazi")["self"].get<bool>());
  must("advance 2.6");  // 4.01 s after the closing press
  EXPECT_FALSE(visible("Item.WhiteOp"));
  must("advance 3.0");  // 7.01 s
  EXPECT_TRUE(must("shown Item.FrontHazi")["self"].get<bool>());
  EXPECT_TRUE(visible("Item.SOpning"));
  must("advance 1.98");  // 8.99 s
  EXPECT_FALSE(visible("Item.AdBanner"));
  must("advance 0.02");
  EXPECT_TRUE(visible("Item.AdBanner"));
  EXPECT_FALSE(visible("Item.SOpning"));
  // The whole store is compared, so a second saved key would fail here too.
  EXPECT_EQ(must("store")["keys"], (nlohmann::json{{"doesHaveSaisyo", true}}));
}

TEST_F(NewGame, ALaterNewGameAsksFirstAndConfirmingErasesTheOldGame) {
  must("advance 1.1");
  must("press StaIma");
  must("restart");
  // These two keys play the part of an old game's progress; they must be gone once the new game is
  // confirmed.
  store.values["doesHaveTape"] = true;
  store.values["doesHaveConSta"] = true;
  must("advance 1.1");
  must("press StaIma");
  EXPECT_TRUE(visible("Item.Saisyo"));
  EXPECT_FALSE(visible("Item.WhiteOp"));

  must("press SaisyoNo");
  EXPECT_FALSE(visible("Item.Saisyo"));
  EXPECT_TRUE(visible("Item.Title"));

  must("press StaIma");
  must("press SaisyoYes");
  EXPECT_FALSE(visible("Item.Saisyo"));
  EXPECT_TRUE(visible("Item.WhiteOp"));
  // Confirming removes both planted keys at once, before any time passes, yet doesHaveSaisyo is in
  // the store again.
  EXPECT_EQ(must("store")["keys"], (nlohmann::json{{"doesHaveSaisyo", true}}));
  must("advance 1.4");
  EXPECT_FALSE(visible("Item.Title"));
}

TEST_F(NewGame, ReturnToTitleReloadsAndDropsPendingSteps) {
  must("advance 1.1");
  must("press StaIma");
  must("advance 1.0");
  // The opening's steps are still pending when the scene reloads.
  must("call Item.PushButtonSBack");
  EXPECT_TRUE(visible("Item.White"));
  must("advance 1.49");
  EXPECT_TRUE(visible("Item.White"));
  must("advance 0.02");
  EXPECT_FALSE(visible("Item.White"));
  EXPECT_TRUE(visible("Item.Title"));
  // Ten seconds outlast the opening's steps at 1.4, 4 and 5 s after the press. Had one survived
  // the reload, the title would be gone or the conversation up.
  must("advance 10");
  EXPECT_TRUE(visible("Item.Title"));
  EXPECT_FALSE(visible("Item.SOpning"));
  EXPECT_FALSE(visible("Item.KaiBlack"));
}

}  // namespace
}  // namespace sea::test
