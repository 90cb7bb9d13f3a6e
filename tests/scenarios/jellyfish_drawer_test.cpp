#include <optional>
#include <string>

#include "support/play_game.h"

namespace sea::test {
namespace {

struct Box {
  float x, y, w, h;
  float right() const { return x + w; }
  float bottom() const { return y + h; }
  float middleY() const { return y + h / 2; }
};

// The jellyfish drawer as its hint reads: the original jellyfish positions in a column on the
// left of the drawer, the six rows to set on its right, one row each from top to bottom.
class JellyfishDrawerLayout : public PlayFixture {
 protected:
  // The box of the pressable button that calls `call`, if there is one.
  std::optional<Box> boxOfButtonCalling(const std::string& call) {
    const auto b = buttonCalling(call);
    if (!b) return std::nullopt;
    return Box{(*b)["x"], (*b)["y"], (*b)["w"], (*b)["h"]};
  }
  void expectLaidOutAsTheHintSays(const std::string& panel) {
    const auto originals = boxOfButtonCalling("Item.PushButtonKuraIti");
    ASSERT_TRUE(originals) << "the original positions cannot be pressed";
    std::optional<Box> above;
    for (int lamp = 1; lamp <= 6; ++lamp) {
      const auto row = boxOfButtonCalling(panel + ".PushButtonLamp" + std::to_string(lamp));
      ASSERT_TRUE(row) << panel << " lamp " << lamp << " cannot be pressed";
      EXPECT_GE(row->x, originals->right()) << panel << " lamp " << lamp << " is not right of them";
      EXPECT_GT(row->middleY(), originals->y) << panel << " lamp " << lamp << " has no original";
      EXPECT_LT(row->middleY(), originals->bottom())
          << panel << " lamp " << lamp << " has no original";
      if (above) {
        EXPECT_GE(row->y, above->bottom()) << panel << " lamp " << lamp << " is no row";
      }
      above = row;
    }
  }
};

TEST_F(JellyfishDrawerLayout, ShowsTheOriginalPositionsLeftOfTheRowsToSetBeforeAndAfterTheSwitch) {
  continueSavedGame(keysThroughStage(26));
  goTo(64);
  expectLaidOutAsTheHintSays("KuraQF");

  goTo(30);
  pressCalling("Item.PushButtonKuraSwitch");
  must("advance 8.6");
  goTo(64);
  expectLaidOutAsTheHintSays("KuraQ");
}

}  // namespace
}  // namespace sea::test
