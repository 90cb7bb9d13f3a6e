#pragma once

#include <string>
#include <vector>

#include "support/play_fixture.h"

namespace sea::test {

// One stage of the hints as a player plays it, from the state the stage before leaves, and the
// key its progress saves.
struct PlayStage {
  int number;
  const char* key;
  void (*play)(PlayFixture&);
};

// Plays the stages numbered first to last, in order. After each, its key is in the store and
// the hint the menu shows is the next stage's.
inline void playStages(PlayFixture& p, const std::vector<PlayStage>& stages, int first, int last) {
  for (const PlayStage& stage : stages) {
    if (stage.number < first || stage.number > last) continue;
    stage.play(p);
    EXPECT_TRUE(p.must("store")["keys"].contains(stage.key))
        << "stage " << stage.number << " saves " << stage.key;
    EXPECT_EQ(p.hint(), PlayFixture::stageHint(stage.number + 1))
        << "the hint after stage " << stage.number;
  }
}

// Stages 1 to 13: the stove, the pot and the kettle, up to the ladder.
inline const std::vector<PlayStage>& stoveStages() {
  static const std::vector<PlayStage> stages{
      {1, "doesHaveMaki",
       [](PlayFixture& p) {
         p.goTo(20);
         p.solve("HoQ", {2, 4, 7});
         p.pickUp("Maki");
       }},
      {2, "doesHaveMatch",
       [](PlayFixture& p) {
         p.goTo(37);
         p.solve("YadoQ", {0, 1, 1, 1, 0, 1});
         p.pickUp("Match");
       }},
      {3, "doesHaveMakiOn",
       [](PlayFixture& p) {
         p.goTo(32);
         p.must("press StoveDoor");
         p.select("Maki");
         p.must("press StoveInside");
         EXPECT_FALSE(p.visible("Item.MakiI"));
         EXPECT_TRUE(p.visible("Item.MakiOn"));
       }},
      {4, "doesHaveMatchOn",
       [](PlayFixture& p) {
         p.select("Match");
         p.must("press MakiOn");
         EXPECT_TRUE(p.value("Item.doesHaveMatchOn").get<bool>());
       }},
      {5, "doesHaveNabe",
       [](PlayFixture& p) {
         p.goTo(27);
         p.solve("BinQ", {5, 9, 4, 7});
         p.pickUp("Nabe");
       }},
      {6, "doesHaveNipa",
       [](PlayFixture& p) {
         p.goTo(41);
         p.solve("KuziraQ", {3, 2, 2, 0, 1});
         p.pickUp("Nipa");
       }},
      {7, "doesHaveNabeK",
       [](PlayFixture& p) {
         p.select("Nipa");
         p.must("press NabeInspect");
         p.must("press NabeWire");
         EXPECT_TRUE(p.visible("Item.NabeKI"));
         p.must("press NabeKDisClose");
       }},
      {8, "doesHaveNabeKOn",
       [](PlayFixture& p) {
         p.goTo(45);
         p.select("NabeK");
         p.must("press Wrestler");
         p.must("advance 2.1");
         EXPECT_TRUE(p.visible("Item.WaterOn"));
       }},
      {9, "doesHaveYakan",
       [](PlayFixture& p) {
         p.goTo(28);
         p.solve("OriQ", {3, 2, 2, 1, 2, 2});
         p.pickUp("Yakan");
       }},
      {10, "doesHaveYakanOn",
       [](PlayFixture& p) {
         p.goTo(45);
         p.select("Yakan");
         p.must("press WaterOn");
         EXPECT_TRUE(p.visible("Item.YakanWI"));
         p.must("press YakanWDisClose");
       }},
      {11, "doesHaveYakanWOn",
       [](PlayFixture& p) {
         p.goTo(33);
         p.select("YakanW");
         p.must("press StobUpB");
         p.must("advance 5.1");
         EXPECT_TRUE(p.visible("Item.YakanYI"));
         p.must("press YakanYDisClose");
       }},
      {12, "doesHaveYakanYOn",
       [](PlayFixture& p) {
         p.goTo(36);
         p.must("press TeapotLid");
         p.select("YakanY");
         p.must("press KyuOp");
         p.must("advance 4.1");
         EXPECT_TRUE(p.visible("Item.OtyaQOp"));
         EXPECT_TRUE(p.must("shown Item.TyaQ")["self"].get<bool>());
         EXPECT_FALSE(p.must("shown Item.TyaQF")["self"].get<bool>());
         p.goTo(39);
         EXPECT_TRUE(p.visible("Item.TyaQ"));
       }},
      {13, "doesHaveHasi",
       [](PlayFixture& p) {
         p.goTo(39);
         p.solve("TyaQ", {2, 2, 3, 4, 3, 1});
         p.pickUp("Hasi");
       }},
  };
  return stages;
}

inline void playStoveStages(PlayFixture& p, int first, int last) {
  playStages(p, stoveStages(), first, last);
}

// From free play in a new game to the ladder in the bar.
inline void playStoveStages(PlayFixture& p) {
  playStoveStages(p, 1, 13);
}

}  // namespace sea::test
