#include <fstream>

#include "support/navigator.h"

namespace sea::test {
namespace {

// Plays the first stretch of the game as a player does: puzzles solved by pressing their
// lamps, items picked up, selected in the bar and used on the world, the view changed with
// the navigation buttons only.
class StoveChainPlay : public GameFixture {
 protected:
  void goTo(int wall) { ASSERT_TRUE(Navigator::goTo(*this, wall)) << "no route to wall " << wall; }
  // Presses the visible button that calls `call`.
  void pressCalling(const std::string& call) {
    const auto answer = must("buttons");
    for (const auto& b : answer["buttons"]) {
      for (const auto& c : b["calls"]) {
        if (c == call) {
          must("press " + b["name"].get<std::string>());
          return;
        }
      }
    }
    ADD_FAILURE() << "no button calls " << call << " on wall " << Navigator::wall(*this);
  }
  void solve(const std::string& panel, const std::vector<int>& solution) {
    for (std::size_t k = 0; k < solution.size(); ++k) {
      for (int n = 0; n < solution[k]; ++n)
        pressCalling(panel + ".PushButtonLamp" + std::to_string(k + 1));
    }
    must("advance 2.1");
  }
  void pickUp(const std::string& stem) {
    must("press " + stem + "Get");
    EXPECT_TRUE(visible("Item." + stem + "Dis")) << stem;
    must("press " + stem + "DisClose");
  }
  void select(const std::string& stem) {
    must("press " + stem + "I");
    EXPECT_TRUE(value("Item.doesHave" + stem + "S").get<bool>()) << stem;
  }
  std::string hint() {
    must("press MenuButton");
    must("press MenuHint");
    must("press HintWatch");  // no video anywhere: the hint shows without unlocking
    std::string text = must("text Item.text")["text"];
    must("press HintClose");
    must("press MenuClose");
    return text;
  }
  // The hint text of a stage, from the table the game's design gives.
  static std::string stageHint(int stage) {
    std::ifstream in(std::string(SEA_SOURCE_DIR) + "/tests/hints/stage_texts.json");
    return nlohmann::json::parse(in)[stage - 1]["hint"];
  }
  void continueGame() {
    must("restart");
    must("advance 1.1");
    must("press ConIma");
    must("advance 4.1");
  }
};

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

  continueGame();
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

  continueGame();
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

  continueGame();
  goTo(39);
  EXPECT_TRUE(visible("Item.TyaQ"));
  EXPECT_FALSE(visible("Item.TyaQF"));
  EXPECT_FALSE(visible("Item.YakanYI"));
  EXPECT_TRUE(visible("Item.MatchI"));
}

}  // namespace
}  // namespace sea::test
