/*
 * Plays the opening chain of the game as a table of steps on one shared session. Items are handed
 * from stage to stage, and the kettle changes name on the way: Yakan is filled to become YakanW,
 * heated to become YakanY, then poured out. Some stages have no walk of their own and start at the
 * view the stage before left, so the order must be kept.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/play_fixture.h"
#include "support/play_navigator.h"
#include "support/play_stages.h"

namespace sea::test {

const std::vector<PlayStage>& stoveStages() {
  static const std::vector<PlayStage> stages{
      {1,
       {"doesHaveMaki", "doesHaveConSta"},
       [](PlaySession& p) {
         // One item is picked up but two keys are expected of this stage; doesHaveConSta has no
         // step of its own here.
         p.goTo(20);
         p.solve("HoQ", {2, 4, 7});
         p.pickUp("Maki");
       }},
      {2,
       {"doesHaveMatch"},
       [](PlaySession& p) {
         p.goTo(37);
         p.solve("YadoQ", {0, 1, 1, 1, 0, 1});
         p.pickUp("Match");
       }},
      {3,
       {"doesHaveMakiOn"},
       [](PlaySession& p) {
         p.goTo(32);
         p.must("press StoveDoor");
         p.select("Maki");
         p.must("press StoveInside");
         EXPECT_FALSE(p.visible("Item.MakiI"));
         EXPECT_TRUE(p.visible("Item.MakiOn"));
       }},
      {4,
       {"doesHaveMatchOn"},
       [](PlaySession& p) {
         // No walk: MakiOn is in the view stage 3 left. Match is selected again in stage 35, so
         // this use must not consume it.
         p.select("Match");
         p.must("press MakiOn");
         EXPECT_TRUE(p.value("Item.doesHaveMatchOn").get<bool>());
       }},
      {5,
       {"doesHaveNabe"},
       [](PlaySession& p) {
         p.goTo(27);
         p.solve("BinQ", {5, 9, 4, 7});
         p.pickUp("Nabe");
       }},
      {6,
       {"doesHaveNipa"},
       [](PlaySession& p) {
         p.goTo(41);
         p.solve("KuziraQ", {3, 2, 2, 0, 1});
         p.pickUp("Nipa");
       }},
      {7,
       {"doesHaveNabeK"},
       [](PlaySession& p) {
         // Nipa is selected before the pot is inspected, so that it is the item in hand when
         // NabeWire is pressed.
         p.select("Nipa");
         p.must("press NabeInspect");
         p.must("press NabeWire");
         EXPECT_TRUE(p.visible("Item.NabeKI"));
         p.must("press NabeKDisClose");
       }},
      {8,
       {"doesHaveNabeKOn"},
       [](PlaySession& p) {
         p.goTo(45);
         p.select("NabeK");
         p.must("press Wrestler");
         p.must("advance 2.1");
         // Stage 10 presses WaterOn to fill the kettle, so it has to be showing by now.
         EXPECT_TRUE(p.visible("Item.WaterOn"));
       }},
      {9,
       {"doesHaveYakan"},
       [](PlaySession& p) {
         p.goTo(28);
         p.solve("OriQ", {3, 2, 2, 1, 2, 2});
         p.pickUp("Yakan");
       }},
      {10,
       {"doesHaveYakanOn"},
       [](PlaySession& p) {
         p.goTo(45);
         p.select("Yakan");
         p.must("press WaterOn");
         EXPECT_TRUE(p.visible("Item.YakanWI"));
         p.must("press YakanWDisClose");
       }},
      {11,
       {"doesHaveYakanWOn"},
       [](PlaySession& p) {
         p.goTo(33);
         p.select("YakanW");
         p.must("press StobUpB");
         p.must("advance 5.1");
         EXPECT_TRUE(p.visible("Item.YakanYI"));
         p.must("press YakanYDisClose");
       }},
      {12,
       {"doesHaveYakanYOn"},
       [](PlaySession& p) {
         p.goTo(36);
         p.must("press TeapotLid");
         p.select("YakanY");
         p.must("press KyuOp");
         p.must("advance 4.1");
         EXPECT_TRUE(p.visible("Item.OtyaQOp"));
         // TyaQ is looked at from wall 39, so at wall 36 its own flag is read; its visibility is
         // checked after walking there.
         EXPECT_TRUE(p.must("shown Item.TyaQ")["self"].get<bool>());
         EXPECT_FALSE(p.must("shown Item.TyaQF")["self"].get<bool>());
         p.goTo(39);
         EXPECT_TRUE(p.visible("Item.TyaQ"));
       }},
      {13,
       {"doesHaveHasi"},
       [](PlaySession& p) {
         p.goTo(39);
         p.solve("TyaQ", {2, 2, 3, 4, 3, 1});
         p.pickUp("Hasi");
       }},
  };
  return stages;
}

}  // namespace sea::test
