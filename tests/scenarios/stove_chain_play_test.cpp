#include "support/play_game.h"

namespace sea::test {
namespace {

// Plays the first stretch of the game as a player does: puzzles solved by pressing their
// lamps, items picked up, selected in the bar and used on the world, the view changed with
// the navigation buttons only.
using StoveChainPlay = PlayFixture;

TEST_F(StoveChainPlay, FromANewGameToTheWorkingTeaStalkPuzzle) {
  playOpening();
  EXPECT_EQ(hint(), stageHint(1));

  playStages(*this, 1, 4);
  reopenAndContinue();
  EXPECT_TRUE(visible("Item.MatchI"));
  EXPECT_FALSE(visible("Item.MakiI"));
  goTo(31);
  EXPECT_TRUE(visible("Item.MakiOnFront"));
  EXPECT_TRUE(visible("Item.MatchOnFront"));

  playStages(*this, 5, 8);
  reopenAndContinue();
  EXPECT_FALSE(visible("Item.NabeKI"));
  EXPECT_FALSE(visible("Item.NabeI"));
  EXPECT_FALSE(visible("Item.NipaI"));

  playStages(*this, 9, 12);
  reopenAndContinue();
  goTo(39);
  EXPECT_TRUE(visible("Item.TyaQ"));
  EXPECT_FALSE(visible("Item.TyaQF"));
  EXPECT_FALSE(visible("Item.YakanYI"));
  EXPECT_TRUE(visible("Item.MatchI"));
}

}  // namespace
}  // namespace sea::test
