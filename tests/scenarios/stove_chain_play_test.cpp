#include "support/play_fixture.h"

namespace sea::test {
namespace {

// Plays the first stretch of the game as a player does: puzzles solved by pressing their
// lamps, items picked up, selected in the bar and used on the world, the view changed with
// the navigation buttons only.
using StoveChainPlay = PlayFixture;

TEST_F(StoveChainPlay, FromANewGameToTheWorkingTeaStalkPuzzle) {
  playOpening();
  EXPECT_EQ(hint(), stageHint(1));

  goTo(20);
  solve("HoQ", {2, 4, 7});
  pickUp("Maki");
  EXPECT_EQ(hint(), stageHint(2));

  goTo(37);
  solve("YadoQ", {0, 1, 1, 1, 0, 1});
  pickUp("Match");

  goTo(32);
  must("press StoveDoor");
  select("Maki");
  must("press StoveInside");
  EXPECT_FALSE(visible("Item.MakiI"));
  EXPECT_TRUE(visible("Item.MakiOn"));
  select("Match");
  must("press MakiOn");
  EXPECT_TRUE(value("Item.doesHaveMatchOn").get<bool>());

  reopenAndContinue();
  EXPECT_TRUE(visible("Item.MatchI"));
  EXPECT_FALSE(visible("Item.MakiI"));
  goTo(31);
  EXPECT_TRUE(visible("Item.MakiOnFront"));
  EXPECT_TRUE(visible("Item.MatchOnFront"));

  goTo(27);
  solve("BinQ", {5, 9, 4, 7});
  pickUp("Nabe");
  goTo(41);
  solve("KuziraQ", {3, 2, 2, 0, 1});
  pickUp("Nipa");
  select("Nipa");
  must("press NabeInspect");
  must("press NabeWire");
  EXPECT_TRUE(visible("Item.NabeKI"));
  must("press NabeKDisClose");

  goTo(45);
  select("NabeK");
  must("press Wrestler");
  must("advance 2.1");
  EXPECT_TRUE(visible("Item.WaterOn"));

  reopenAndContinue();
  EXPECT_FALSE(visible("Item.NabeKI"));
  EXPECT_FALSE(visible("Item.NabeI"));
  EXPECT_FALSE(visible("Item.NipaI"));

  goTo(28);
  solve("OriQ", {3, 2, 2, 1, 2, 2});
  pickUp("Yakan");
  goTo(45);
  select("Yakan");
  must("press WaterOn");
  EXPECT_TRUE(visible("Item.YakanWI"));
  must("press YakanWDisClose");

  goTo(33);
  select("YakanW");
  must("press StobUpB");
  must("advance 5.1");
  EXPECT_TRUE(visible("Item.YakanYI"));
  must("press YakanYDisClose");

  goTo(36);
  must("press TeapotLid");
  select("YakanY");
  must("press KyuOp");
  must("advance 4.1");
  EXPECT_TRUE(visible("Item.OtyaQOp"));
  EXPECT_TRUE(must("shown Item.TyaQ")["self"].get<bool>());
  EXPECT_FALSE(must("shown Item.TyaQF")["self"].get<bool>());
  goTo(39);
  EXPECT_TRUE(visible("Item.TyaQ"));

  EXPECT_EQ(hint(), stageHint(13));

  reopenAndContinue();
  goTo(39);
  EXPECT_TRUE(visible("Item.TyaQ"));
  EXPECT_FALSE(visible("Item.TyaQF"));
  EXPECT_FALSE(visible("Item.YakanYI"));
  EXPECT_TRUE(visible("Item.MatchI"));
}

}  // namespace
}  // namespace sea::test
