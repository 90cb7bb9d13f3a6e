#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/play_fixture.h"
#include "support/play_game.h"
#include "support/play_navigator.h"
#include "support/play_stages.h"

namespace sea::test {

const std::vector<PlayStage>& toolsStages() {
  static const std::vector<PlayStage> stages{
      // The hammer from the porcupinefish drawer at the bottom of the well.
      {29,
       {"doesHaveTon"},
       [](PlaySession& p) {
         p.goTo(62);
         p.solve("HariQ", {0, 2, 1, 3, 1});
         p.pickUp("Ton");
       }},
      // The hammer breaks the glass case (a use that saves no key); the sword inside is taken.
      {30,
       {"doesHaveKen"},
       [](PlaySession& p) {
         p.goTo(58);
         p.select("Ton");
         p.must("press GlassCaseTop");
         EXPECT_TRUE(p.visible("Item.TonOn"));
         p.pickUp("Ken");
       }},
      // The sword cuts the ship's rope (no key either); the freed turtle carries the shell.
      {31,
       {"doesHaveKai"},
       [](PlaySession& p) {
         p.goTo(8);
         p.select("Ken");
         p.must("press RopeCutB");
         p.must("advance 13.1");
         EXPECT_EQ(Navigator::wall(p), 4);
         EXPECT_TRUE(p.visible("Item.LeftD"));
         p.goTo(5);
         p.pickUp("Kai");
       }},
      {32,
       {"doesHaveKaiOn"},
       [](PlaySession& p) {
         p.goTo(33);
         p.select("Kai");
         p.must("press ShellPlace");
         p.must("advance 2.1");
         EXPECT_TRUE(p.visible("Item.KaiOp"));
       }},
      // The cannonball from the shell drawer of the mansion's desk.
      {33,
       {"doesHaveTai"},
       [](PlaySession& p) {
         p.goTo(52);
         p.solve("KaiQ", {2, 5, 2, 3, 6});
         p.pickUp("Tai");
       }},
      {34,
       {"doesHaveTaiOn"},
       [](PlaySession& p) {
         p.goTo(70);
         p.select("Tai");
         p.must("press CannonMouth");
       }},
      // The matches light the cannon's rope; the shot throws the octopus off the store house.
      {35,
       {"doesHaveTako"},
       [](PlaySession& p) {
         p.goTo(67);
         p.select("Match");
         p.must("press RopeB");
         p.must("advance 12.6");
         EXPECT_EQ(Navigator::wall(p), 68);
         p.pickUp("Tako");
       }},
      {36,
       {"doesHaveTakoOn"},
       [](PlaySession& p) {
         p.goTo(72);
         p.select("Tako");
         p.must("press EyeInk");
         p.must("advance 4.1");
         EXPECT_EQ(Navigator::wall(p), 71);
         EXPECT_TRUE(p.visible("Item.EleOp"));
       }},
      // The screwdriver from the fish-bone buttons of the safe.
      {37,
       {"doesHaveDriver"},
       [](PlaySession& p) {
         p.goTo(18);
         p.solve("BoneQ", {2, 5, 5, 3});
         p.pickUp("Driver");
       }},
      {38,
       {"doesHaveDriverOn"},
       [](PlaySession& p) {
         p.goTo(74);
         p.select("Driver");
         p.must("press ClockLid");
         EXPECT_TRUE(p.visible("Item.DriverOn"));
       }},
      // The battery from the turtle's four green buttons, pressed as the turtle turns.
      {39,
       {"doesHaveDen"},
       [](PlaySession& p) {
         p.goTo(42);
         for (const char* way : {"Up", "Down", "Down", "Right", "Left", "Up"}) {
           p.pressCalling(std::string("KameQ.PushButton") + way);
           p.must("advance 0.2");
         }
         p.must("advance 2.1");
         p.pickUp("Den");
       }},
      // The battery into the opened clock: the ending, 40 s to the way back. It saves nothing.
      {40,
       {},
       [](PlaySession& p) {
         p.goTo(74);
         p.select("Den");
         p.must("press DenIreB");
         EXPECT_TRUE(p.value("Item.doesHaveDenOn").get<bool>());
         p.must("advance 40.1");
         for (const char* picture :
              {"EndG", "EOne", "EEight", "Succe", "Congra", "ReviewG", "BackG"})
           EXPECT_TRUE(p.visible(std::string("Item.") + picture)) << picture;
       }},
  };
  return stages;
}

void leaveTheEnding(PlaySession& p) {
  p.must("press BackG");
  p.must("advance 2.6");
  EXPECT_TRUE(p.visible("Item.Title"));
  EXPECT_TRUE(p.visible("Item.ConIma"));
}

void expectContinuedAfterTheEnding(PlaySession& p) {
  EXPECT_TRUE(p.visible("Item.DenI"));
  EXPECT_FALSE(p.visible("Item.DriverI"));
  p.goTo(74);
  EXPECT_TRUE(p.visible("Item.DriverOn"));
  EXPECT_FALSE(p.visible("Item.DenOn"));
  EXPECT_FALSE(p.visible("Item.EndG"));
  EXPECT_FALSE(p.value("Item.doesHaveDenOn").get<bool>());
  EXPECT_EQ(p.hint(), PlaySession::stageHint(kLastStage));
}

const std::vector<UseWithoutAKey>& usesWithoutAKey() {
  static const std::vector<UseWithoutAKey> uses{
      {30, 58, "Ton", "GlassCaseTop", 0.5, "TonOn"},
      // Closed in the middle of the rope-cut sequence, which ends 13.0 s after the press.
      {31, 8, "Ken", "RopeCutB", 6.0, "LeftKame"},
      // Closed once the shot is over, before the thrown octopus is picked up.
      {35, 67, "Match", "RopeB", 13.0, "RopeE"},
  };
  return uses;
}

const UseWithoutAKey& useWithoutAKey(const std::string& control) {
  for (const UseWithoutAKey& u : usesWithoutAKey()) {
    if (u.control == control) return u;
  }
  throw std::invalid_argument("no use without a key presses " + control);
}

void interruptUse(PlaySession& p, const UseWithoutAKey& u) {
  p.goTo(u.wall);
  p.select(u.item);
  p.must(std::string("press ") + u.control);
  p.must("advance " + std::to_string(u.secondsAfter));
  p.reopenAndContinue();
  EXPECT_TRUE(p.visible(std::string("Item.") + u.item + "I")) << u.control;
  EXPECT_FALSE(p.must(std::string("shown Item.") + u.worldBack)["self"].get<bool>()) << u.control;
}

}  // namespace sea::test
