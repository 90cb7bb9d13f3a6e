#pragma once

#include <string>
#include <vector>

#include "support/play_fixture.h"

namespace sea::test {

// The saved keys of a game played through stage 28: the balloon popped by the dart.
inline std::vector<std::string> keysThroughStage28() {
  return {"doesHaveConSta",  "doesHaveSaisyo",   "doesHaveTape",     "doesHaveMaki",
          "doesHaveMatch",   "doesHaveNipa",     "doesHaveNabe",     "doesHaveYakan",
          "doesHaveMakiOn",  "doesHaveMatchOn",  "doesHaveNabeK",    "doesHaveNabeKOn",
          "doesHaveYakanOn", "doesHaveYakanWOn", "doesHaveYakanYOn", "doesHaveHasi",
          "doesHaveHasiOn",  "doesHaveHarp",     "doesHavePenki",    "doesHavePenkiOn",
          "doesHaveTuri",    "doesHaveTuriOn",   "doesHaveTuriFOn",  "doesHaveKuzi",
          "doesHaveKuziG",   "doesHaveAnkoOn",   "doesHaveKuu",      "doesHaveKuziH",
          "doesHaveKuziHOn", "doesHaveSwitch",   "doesHaveDatu",     "doesHaveDatuOn"};
}

// Stages 29 to 40 of the game, played as a player plays them: each from the state the one
// before leaves. After each stage the key it saves is in the store (a stage that saves none
// checks the flag the hint reads) and the menu's hint is the next stage's.
namespace tools_stages {

inline void expectKey(PlayFixture& p, const std::string& key) {
  EXPECT_TRUE(p.must("store")["keys"].value(key, false)) << key;
}

inline void expectNextHint(PlayFixture& p, int stage) {
  EXPECT_EQ(p.hint(), PlayFixture::stageHint(stage + 1)) << "after stage " << stage;
}

// The hammer from the porcupinefish drawer at the bottom of the well.
inline void hammer(PlayFixture& p) {
  p.goTo(62);
  p.solve("HariQ", {0, 2, 1, 3, 1});
  p.pickUp("Ton");
  expectKey(p, "doesHaveTon");
  expectNextHint(p, 29);
}

// The hammer breaks the glass case; the sword inside is taken.
inline void glassCase(PlayFixture& p) {
  p.goTo(58);
  p.select("Ton");
  p.must("press GlassCaseTop");
  EXPECT_TRUE(p.visible("Item.TonOn"));
  EXPECT_TRUE(p.value("Item.doesHaveTonOn").get<bool>());
  expectNextHint(p, 30);
  p.pickUp("Ken");
  expectKey(p, "doesHaveKen");
}

// The sword cuts the ship's rope; the freed turtle carries the shell.
inline void ropeCut(PlayFixture& p) {
  p.goTo(8);
  p.select("Ken");
  p.must("press RopeCutB");
  p.must("advance 13.1");
  EXPECT_EQ(Navigator::wall(p), 4);
  EXPECT_TRUE(p.visible("Item.LeftD"));
  EXPECT_TRUE(p.value("Item.doesHaveKenOn").get<bool>());
  expectNextHint(p, 31);
  p.goTo(5);
  p.pickUp("Kai");
  expectKey(p, "doesHaveKai");
}

inline void shellOnTheStove(PlayFixture& p) {
  p.goTo(33);
  p.select("Kai");
  p.must("press ShellPlace");
  p.must("advance 2.1");
  EXPECT_TRUE(p.visible("Item.KaiOp"));
  expectKey(p, "doesHaveKaiOn");
  expectNextHint(p, 32);
}

// The cannonball from the shell drawer of the mansion's desk.
inline void cannonball(PlayFixture& p) {
  p.goTo(52);
  p.solve("KaiQ", {2, 5, 2, 3, 6});
  p.pickUp("Tai");
  expectKey(p, "doesHaveTai");
  expectNextHint(p, 33);
}

inline void cannonLoaded(PlayFixture& p) {
  p.goTo(70);
  p.select("Tai");
  p.must("press CannonMouth");
  expectKey(p, "doesHaveTaiOn");
  expectNextHint(p, 34);
}

// The matches light the cannon's rope; the shot throws the octopus off the store house.
inline void cannonFired(PlayFixture& p) {
  p.goTo(67);
  p.select("Match");
  p.must("press RopeB");
  p.must("advance 12.6");
  EXPECT_EQ(Navigator::wall(p), 68);
  p.pickUp("Tako");
  expectKey(p, "doesHaveTako");
  expectNextHint(p, 35);
}

inline void eyeInked(PlayFixture& p) {
  p.goTo(72);
  p.select("Tako");
  p.must("press EyeInk");
  p.must("advance 4.1");
  EXPECT_EQ(Navigator::wall(p), 71);
  EXPECT_TRUE(p.visible("Item.EleOp"));
  expectKey(p, "doesHaveTakoOn");
  expectNextHint(p, 36);
}

// The screwdriver from the fish-bone buttons of the safe.
inline void screwdriver(PlayFixture& p) {
  p.goTo(18);
  p.solve("BoneQ", {2, 5, 5, 3});
  p.pickUp("Driver");
  expectKey(p, "doesHaveDriver");
  expectNextHint(p, 37);
}

inline void clockOpened(PlayFixture& p) {
  p.goTo(74);
  p.select("Driver");
  p.must("press ClockLid");
  EXPECT_TRUE(p.visible("Item.DriverOn"));
  expectKey(p, "doesHaveDriverOn");
  expectNextHint(p, 38);
}

// The battery from the turtle's four green buttons, pressed as the turtle turns.
inline void battery(PlayFixture& p) {
  p.goTo(42);
  for (const char* way : {"Up", "Down", "Down", "Right", "Left", "Up"}) {
    p.pressCalling(std::string("KameQ.PushButton") + way);
    p.must("advance 0.2");
  }
  p.must("advance 2.1");
  p.pickUp("Den");
  expectKey(p, "doesHaveDen");
  expectNextHint(p, 39);
}

// The battery into the opened clock: the ending, 40 s to the way back.
inline void ending(PlayFixture& p) {
  p.goTo(74);
  p.select("Den");
  p.must("press DenIreB");
  EXPECT_TRUE(p.value("Item.doesHaveDenOn").get<bool>());
  p.must("advance 40.1");
  for (const char* picture : {"EndG", "EOne", "EEight", "Succe", "Congra", "ReviewG", "BackG"})
    EXPECT_TRUE(p.visible(std::string("Item.") + picture)) << picture;
}

using Stage = void (*)(PlayFixture&);
inline const std::vector<Stage>& stages() {
  static const std::vector<Stage> all{hammer,      glassCase,    ropeCut,     shellOnTheStove,
                                      cannonball,  cannonLoaded, cannonFired, eyeInked,
                                      screwdriver, clockOpened,  battery,     ending};
  return all;
}

}  // namespace tools_stages

// Plays stages `from` to 40 and the ending, then leaves it by its way back to the title.
inline void playToolsStages(PlayFixture& p, int from = 29) {
  const auto& stages = tools_stages::stages();
  for (std::size_t k = static_cast<std::size_t>(from - 29); k < stages.size(); ++k)
    stages[k](p);
  p.must("press BackG");
  p.must("advance 2.6");
  EXPECT_TRUE(p.visible("Item.Title"));
  EXPECT_TRUE(p.visible("Item.ConIma"));
}

}  // namespace sea::test
