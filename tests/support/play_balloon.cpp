#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/play_fixture.h"
#include "support/play_navigator.h"
#include "support/play_stages.h"

namespace sea::test {
namespace {

// Uses an item on a control of another item's close-up: selects the item, opens the close-up
// from the other item's slot, presses the control and waits for what the use plays.
void useOnCloseUp(PlaySession& p, const std::string& stem, const std::string& other,
                  const std::string& control, double seconds) {
  p.select(stem);
  p.must("press " + other + "Inspect");
  p.must("press " + control);
  p.must("advance " + std::to_string(seconds));
}

// Uses an item on a place of a view: walks there, selects the item, presses the place and
// waits for what the use plays.
void useAt(PlaySession& p, int wall, const std::string& stem, const std::string& place,
           double seconds) {
  p.goTo(wall);
  p.select(stem);
  p.must("press " + place);
  p.must("advance " + std::to_string(seconds));
}

}  // namespace

const std::vector<PlayStage>& balloonStages() {
  static const std::vector<PlayStage> stages{
      // The barrel's fish puzzle on the ship holds the torn whale balloon.
      {23,
       {"doesHaveKuzi"},
       [](PlaySession& p) {
         p.goTo(13);
         p.solve("FishQ", {3, 5, 4, 0, 1});
         p.pickUp("Kuzi");
       }},
      // The gum tape from the drawer beside the safe patches the tear, pressed on the torn
      // balloon's close-up; pressed without the tape, the tear only shows a notice.
      {24,
       {"doesHaveTape", "doesHaveKuziG"},
       [](PlaySession& p) {
         p.must("press KuziInspect");
         p.must("press KuziTear");
         EXPECT_TRUE(p.visible("Item.KuziKaku"));
         p.must("press KuziKakuClose");
         p.must("press KuziDisClose");
         p.goTo(21);
         p.pressCalling("Item.PushButtonTapeOp");
         p.pickUp("Tape");
         useOnCloseUp(p, "Tape", "Kuzi", "KuziTear", 0);
         EXPECT_FALSE(p.visible("Item.KuziI"));
         EXPECT_FALSE(p.visible("Item.TapeI"));
         EXPECT_TRUE(p.visible("Item.KuziGDis"));
         p.must("press KuziGDisClose");
       }},
      // The air pump, pressed on the patched balloon's close-up, inflates it behind the covers.
      {25,
       {"doesHaveKuziH"},
       [](PlaySession& p) {
         useOnCloseUp(p, "Kuu", "KuziG", "KuziValve", 3.1);
         EXPECT_FALSE(p.visible("Item.KuuI"));
         EXPECT_FALSE(p.visible("Item.KuziGI"));
         EXPECT_TRUE(p.visible("Item.KuziHDis"));
         p.must("press KuziHDisClose");
       }},
      // The inflated balloon, given to the hermit crab on the cloud, brings it down to move
      // the log.
      {26,
       {"doesHaveKuziHOn"},
       [](PlaySession& p) {
         useAt(p, 48, "KuziH", "HermitCrab", 9.1);
         EXPECT_TRUE(p.visible("Item.KuziHKumo"));
       }},
      // The jellyfish's switch moves the jellyfish and unlocks the jellyfish drawer in the
      // well, whose lamps are set to where the jellyfish now stand; the drawer holds the dart.
      {27,
       {"doesHaveSwitch", "doesHaveDatu"},
       [](PlaySession& p) {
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
       }},
      // The dart pops the blue balloon and unlocks the porcupinefish drawer.
      {28,
       {"doesHaveDatuOn"},
       [](PlaySession& p) {
         useAt(p, 24, "Datu", "BlueBalloon", 2.1);
         EXPECT_TRUE(p.visible("Item.HariOn"));
       }},
  };
  return stages;
}

}  // namespace sea::test
