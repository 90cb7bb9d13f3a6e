/*
 * Plays the middle of the game as a table of captureless functions, each driving the session it is
 * given. What passes between stages lives in that session, so the order matters: an item gained in
 * one stage is selected in a later one, and the first needs the Hasi of stage 13. The checks use
 * EXPECT, so a stage plays on after one fails.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/play_fixture.h"
#include "support/play_navigator.h"
#include "support/play_stages.h"

namespace sea::test {
namespace {

// Presses the strings or buttons of a working panel, one operation of `controller` per name.
void pressInOrder(PlaySession& p, const std::string& controller,
                  const std::vector<std::string>& buttons) {
  // Each name is appended to the controller's button prefix, so HerpQ with Green gives
  // HerpQ.PushButtonGreen.
  for (const std::string& b : buttons)
    p.pressCalling(controller + ".PushButton" + b);
}

}  // namespace

const std::vector<PlayStage>& shipStages() {
  static const std::vector<PlayStage> stages{
      {14,
       {"doesHaveHasiOn"},
       [](PlaySession& p) {
         p.goTo(12);
         p.select("Hasi");
         p.pressCalling("Item.PushButtonHasiOn");
         EXPECT_TRUE(p.visible("Item.HasiOn"));
         EXPECT_FALSE(p.visible("Item.HasiI"));
       }},
      {15,
       {"doesHaveHarp"},
       [](PlaySession& p) {
         p.goTo(46);
         EXPECT_TRUE(p.visible("Item.HarpQ"));
         // The picture is HarpQ but the controller that takes the presses is HerpQ; the two
         // spellings are not interchangeable.
         pressInOrder(p, "HerpQ", {"Green", "Blue", "Red", "Yellow", "Green", "Green"});
         p.must("advance 13.1");
         // Nothing here walks to wall 3: the solved panel carries the view there from 46, which is
         // why the wait comes first.
         EXPECT_EQ(Navigator::wall(p), 3);
         EXPECT_FALSE(p.visible("Item.White"));
       }},
      {16,
       {"doesHavePenki"},
       [](PlaySession& p) {
         p.goTo(40);
         EXPECT_TRUE(p.visible("Item.KaziQ"));
         pressInOrder(p, "KaziQ", {"Green", "Blue", "Blue", "Red", "Red", "Green"});
         p.must("advance 2.1");
         p.pickUp("Penki");
       }},
      {17,
       {"doesHavePenkiOn"},
       [](PlaySession& p) {
         p.goTo(11);
         p.select("Penki");
         p.pressCalling("Item.PushButtonPenkiOn");
         EXPECT_TRUE(p.visible("Item.PenkiOn"));
         // The next stage looks at this panel from wall 53, so at wall 11 only its own flag is
         // read.
         EXPECT_TRUE(p.must("shown Item.IkariQ")["self"].get<bool>());
         EXPECT_FALSE(p.must("shown Item.IkariQF")["self"].get<bool>());
       }},
      {18,
       {"doesHaveTuri"},
       [](PlaySession& p) {
         p.goTo(53);
         EXPECT_TRUE(p.visible("Item.IkariQ"));
         pressInOrder(p, "IkariQ", {"BT", "BTh", "MO", "MO", "BTh", "BT"});
         p.must("advance 2.1");
         p.pickUp("Turi");
       }},
      {19,
       {"doesHaveTuriOn"},
       [](PlaySession& p) {
         p.goTo(56);
         p.select("Turi");
         p.pressCalling("Item.PushButtonTuriOn");
         EXPECT_TRUE(p.visible("Item.TuriOn"));
         p.must("advance 2.1");
         EXPECT_TRUE(p.visible("Item.TuriE"));
         EXPECT_TRUE(p.visible("Item.TuriFDis"));
         p.must("press TuriFDisClose");
       }},
      {20,
       {"doesHaveTuriFOn"},
       [](PlaySession& p) {
         p.goTo(2);
         // Pressed once before TuriF is selected, to see the refusal, then again with it; the wait
         // between lets the snap pass.
         p.pressCalling("Item.PushButtonTuriFOn");
         EXPECT_TRUE(p.visible("Item.AnkoGabu")) << "no bait: the anglerfish only snaps";
         p.must("advance 1.1");
         p.select("TuriF");
         p.pressCalling("Item.PushButtonTuriFOn");
         EXPECT_TRUE(p.visible("Item.TuriFOn"));
         p.must("advance 2.1");
         EXPECT_TRUE(p.visible("Item.AnkoE"));
         EXPECT_TRUE(p.visible("Item.AnkoDis"));
         p.must("press AnkoDisClose");
       }},
      {21,
       {"doesHaveAnkoOn"},
       [](PlaySession& p) {
         p.goTo(59);
         p.select("Anko");
         p.pressCalling("Item.PushButtonAnkoOn");
         EXPECT_TRUE(p.visible("Item.AnkoOn"));
         // BoneQ is solved at wall 18 in stage 37, away from this view, so its own flag is read
         // instead of its visibility.
         EXPECT_TRUE(p.must("shown Item.BoneQ")["self"].get<bool>());
       }},
      {22,
       {"doesHaveKuu"},
       [](PlaySession& p) {
         p.goTo(59);
         p.pickUp("Kuu");
       }},
  };
  return stages;
}

}  // namespace sea::test
