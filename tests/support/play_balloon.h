#pragma once

#include <string>

#include "support/play_fixture.h"

namespace sea::test {

// Stages 23 to 28 of the story, played as a player plays them, pressing buttons only: the torn
// whale balloon from the ship's barrel, patched with the gum tape and inflated with the air
// pump; the hermit crab brought down from the cloud; the jellyfish switch and the dart from
// the jellyfish drawer; the dart thrown at the blue balloon. Each stage starts from the state
// the one before leaves (stage 23: the air pump in the bar, the well lit) and ends with its key
// in the store and the next stage's hint on the menu.

// The saved keys of a game that has played stages 1 to 22.
inline const std::vector<std::string>& keysOfStagesUpTo22() {
  static const std::vector<std::string> keys = {
      "doesHaveConSta",   "doesHaveSaisyo",   "doesHaveMaki",    "doesHaveMatch",
      "doesHaveMakiOn",   "doesHaveMatchOn",  "doesHaveNabe",    "doesHaveNipa",
      "doesHaveNabeK",    "doesHaveNabeKOn",  "doesHaveYakan",   "doesHaveYakanOn",
      "doesHaveYakanWOn", "doesHaveYakanYOn", "doesHaveHasi",    "doesHaveHasiOn",
      "doesHaveHarp",     "doesHavePenki",    "doesHavePenkiOn", "doesHaveTuri",
      "doesHaveTuriOn",   "doesHaveTuriFOn",  "doesHaveAnkoOn",  "doesHaveKuu",
  };
  return keys;
}

inline void expectStageDone(PlayFixture& p, const std::string& key, int nextStage) {
  EXPECT_TRUE(p.must("store")["keys"].contains(key)) << key;
  EXPECT_EQ(p.hint(), PlayFixture::stageHint(nextStage)) << "after " << key;
}

// Uses an item on a control of another item's close-up: selects the item, opens the close-up
// from the other item's slot, presses the control and waits for what the use plays.
inline void useOnCloseUp(PlayFixture& p, const std::string& stem, const std::string& other,
                         const std::string& control, double seconds) {
  p.select(stem);
  p.must("press " + other + "Inspect");
  p.must("press " + control);
  p.must("advance " + std::to_string(seconds));
}

// Uses an item on a place of a view: walks there, selects the item, presses the place and
// waits for what the use plays.
inline void useAt(PlayFixture& p, int wall, const std::string& stem, const std::string& place,
                  double seconds) {
  p.goTo(wall);
  p.select(stem);
  p.must("press " + place);
  p.must("advance " + std::to_string(seconds));
}

// The barrel's fish puzzle on the ship holds the torn whale balloon.
inline void playStage23(PlayFixture& p) {
  p.goTo(13);
  p.solve("FishQ", {3, 5, 4, 0, 1});
  p.pickUp("Kuzi");
  expectStageDone(p, "doesHaveKuzi", 24);
}

// The gum tape from the drawer beside the safe patches the tear, pressed on the torn balloon's
// close-up; pressed without the tape, the tear only shows a notice.
inline void playStage24(PlayFixture& p) {
  p.must("press KuziInspect");
  p.must("press KuziTear");
  EXPECT_TRUE(p.visible("Item.KuziKaku"));
  p.must("press KuziKakuClose");
  p.must("press KuziDisClose");
  if (!p.value("Item.doesHaveTape").get<bool>()) {
    p.goTo(21);
    p.pressCalling("Item.PushButtonTapeOp");
    p.pickUp("Tape");
  }
  useOnCloseUp(p, "Tape", "Kuzi", "KuziTear", 0);
  EXPECT_FALSE(p.visible("Item.KuziI"));
  EXPECT_FALSE(p.visible("Item.TapeI"));
  EXPECT_TRUE(p.visible("Item.KuziGDis"));
  p.must("press KuziGDisClose");
  expectStageDone(p, "doesHaveKuziG", 25);
}

// The air pump, pressed on the patched balloon's close-up, inflates it behind the covers.
inline void playStage25(PlayFixture& p) {
  useOnCloseUp(p, "Kuu", "KuziG", "KuziValve", 3.1);
  EXPECT_FALSE(p.visible("Item.KuuI"));
  EXPECT_FALSE(p.visible("Item.KuziGI"));
  EXPECT_TRUE(p.visible("Item.KuziHDis"));
  p.must("press KuziHDisClose");
  expectStageDone(p, "doesHaveKuziH", 26);
}

// The inflated balloon, given to the hermit crab on the cloud, brings it down to move the log.
inline void playStage26(PlayFixture& p) {
  useAt(p, 48, "KuziH", "HermitCrab", 9.1);
  EXPECT_TRUE(p.visible("Item.KuziHKumo"));
  expectStageDone(p, "doesHaveKuziHOn", 27);
}

// The jellyfish's switch moves the jellyfish and unlocks the jellyfish drawer in the well,
// whose lamps are set to where the jellyfish now stand; the drawer holds the dart.
inline void playStage27(PlayFixture& p) {
  p.goTo(30);
  p.must("press JellyfishSwitch");
  p.must("advance 8.6");
  EXPECT_TRUE(p.visible("Item.KuraBOn"));
  p.goTo(64);
  p.must("press KuraItiOpen");
  EXPECT_TRUE(p.visible("Item.KuraIti"));
  p.must("press KuraItiClose");
  p.solve("KuraQ", {2, 0, 2, 0, 1, 0});
  EXPECT_EQ(Navigator::wall(p), 61);
  p.pickUp("Datu");
  EXPECT_TRUE(p.must("store")["keys"].contains("doesHaveSwitch"));
  expectStageDone(p, "doesHaveDatu", 28);
}

// The dart pops the blue balloon and unlocks the porcupinefish drawer.
inline void playStage28(PlayFixture& p) {
  useAt(p, 24, "Datu", "BlueBalloon", 2.1);
  EXPECT_TRUE(p.visible("Item.HariOn"));
  expectStageDone(p, "doesHaveDatuOn", 29);
}

inline void playBalloonStages(PlayFixture& p) {
  playStage23(p);
  playStage24(p);
  playStage25(p);
  playStage26(p);
  playStage27(p);
  playStage28(p);
}

}  // namespace sea::test
