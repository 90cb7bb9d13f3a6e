#include "support/play_game.h"

namespace sea::test {
namespace {

// Plays a new game through the stove stretch and on through the ship, the fish and the
// fishing, pressing buttons only, and closes the app twice on the way.
using ShipChainPlay = PlayFixture;

TEST_F(ShipChainPlay, FromANewGameToTheAirPumpAtTheLitWell) {
  playOpening();
  playStages(*this, 1, 13);

  playStages(*this, 14, 17);
  reopenAndContinue();
  for (const char* gone : {"HasiI", "PenkiI"})
    EXPECT_FALSE(visible(std::string("Item.") + gone)) << gone;
  EXPECT_EQ(hint(), stageHint(18));
  const std::pair<int, const char*> painted[] = {
      {12, "HasiOn"}, {11, "PenkiOn"}, {6, "ShipPenki"}, {4, "ShipFront"}, {46, "HarpQ"}};
  for (const auto& [wall, shown] : painted) {
    goTo(wall);
    EXPECT_TRUE(visible(std::string("Item.") + shown)) << shown;
  }

  playStages(*this, 18, 20);
  reopenAndContinue();
  EXPECT_TRUE(visible("Item.AnkoI"));
  for (const char* gone : {"TuriI", "TuriFI", "AnkoDis"})
    EXPECT_FALSE(visible(std::string("Item.") + gone)) << gone;
  EXPECT_EQ(hint(), stageHint(21));
  goTo(2);
  EXPECT_TRUE(visible("Item.AnkoE"));
  EXPECT_EQ(must("click 540 800")["pressed"], "AnkoE") << "the empty place takes the press";
  goTo(0);
  EXPECT_TRUE(visible("Item.LeftAnkoE"));
  goTo(56);
  EXPECT_TRUE(visible("Item.TuriE"));

  playStages(*this, 21, 22);
}

}  // namespace
}  // namespace sea::test
