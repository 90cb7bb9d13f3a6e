#include <map>

#include "backends/sdl_frames.h"
#include "support/play_game.h"
#include "support/play_navigator.h"

namespace sea::test {
namespace {

constexpr int kViewTop = 120, kViewHeight = 1440;  // the view area of the 1080 x 1920 canvas

// The views that the sword's cut of the ship's rope changes, seen as a player sees them: the
// frames drawn while the game is played, and after the game is closed and continued.
class RopeCutViews : public PlayFixture {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    ASSERT_TRUE(OffscreenFrames::fonts(error)) << error;
  }

  Image frameOf(int wall) {
    goTo(wall);
    return frames_.paint(runtime());
  }

  // Pixels of the turtle's green shell inside the cage that hangs in the view of the shark.
  static int turtleInTheFarCage(const Image& wall5) {
    return inkIn(wall5, 640, kViewTop + 200, 340, 460,
                 [](Rgb c) {
                   return near(c, {63, 155, 79}, 20) || near(c, {47, 125, 61}, 20);
                 })
        .count;
  }

  // Pixels of the painted board's blue in its place on the far ship of wall 4, under the white
  // cover of a sequence or not.
  static int paintedBoardOnTheFarShip(const Image& wall4) {
    return inkIn(wall4, 828, kViewTop + 626, 22, 20, [](Rgb c) { return c.b - c.g > 80; }).count;
  }

  static int viewPixelsThatDiffer(const Image& a, const Image& b) {
    int differ = 0;
    for (int y = kViewTop; y < kViewTop + kViewHeight; ++y) {
      for (int x = 0; x < 1080; ++x)
        differ += a.pixels[y * 1080 + x] != b.pixels[y * 1080 + x];
    }
    return differ;
  }

  OffscreenFrames frames_;
};

TEST_F(RopeCutViews, TheFreedTurtleLeavesItsCageAndTheShipLooksTheSameAfterAContinue) {
  continueSavedGame(keysThroughStage(28));
  playStages(*this, 29, 30);
  EXPECT_GT(turtleInTheFarCage(frameOf(5)), 200) << "the turtle is caged before the cut";
  EXPECT_GT(paintedBoardOnTheFarShip(frameOf(4)), 100) << "the board is painted";

  goTo(8);
  select("Ken");
  must("press RopeCutB");
  must("advance 3.5");
  for (const char* picture : {"ShipOne", "ShipTwo", "ShipThree", "ShipFour", "ShipFive"}) {
    ASSERT_EQ(Navigator::wall(*this), 4);
    EXPECT_TRUE(visible(std::string("Item.") + picture));
    EXPECT_EQ(paintedBoardOnTheFarShip(frameOf(4)), 0) << "the board shows through " << picture;
    must("advance 2");
  }
  must("advance 0.1");
  EXPECT_TRUE(visible("Item.ShipSix"));
  goTo(5);
  pickUp("Kai");
  std::map<int, Image> played{{4, frameOf(4)}, {5, frameOf(5)}};
  EXPECT_EQ(turtleInTheFarCage(played[5]), 0) << "the freed turtle is still drawn in the cage";

  reopenAndContinue();
  for (auto& [wall, frame] : played) {
    Image continued = frameOf(wall);
    EXPECT_EQ(viewPixelsThatDiffer(frame, continued), 0) << "wall " << wall;
  }
}

}  // namespace
}  // namespace sea::test
