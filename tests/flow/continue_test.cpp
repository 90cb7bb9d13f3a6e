#include <fstream>

#include "support/item_fixture.h"
#include "support/memory_store.h"

namespace sea::test {
namespace {

// The restores of the continue as the game's design states them, apart from the code's table.
nlohmann::json restoreTable() {
  std::ifstream in(std::string(SEA_SOURCE_DIR) + "/tests/flow/restore.json");
  // A missing or broken file makes parse throw, which fails the test instead of leaving it with no
  // rows to check.
  return nlohmann::json::parse(in);
}

class Continue : public ItemFixture {
 protected:
  // The wait is needed because the button is not shown during the first second and a hidden one
  // refuses the press.
  void pressContinue() {
    must("advance 1.1");
    must("press ConIma");
  }
};

// With nothing saved there is nothing to rebuild: the opening plays on the new game's times,
// from an empty inventory.
TEST_F(Continue, WithAnEmptyStoreTheOpeningPlaysAsForANewGame) {
  pressContinue();
  EXPECT_TRUE(visible("Item.WhiteOp"));
  must("advance 1.39");
  EXPECT_TRUE(visible("Item.Title"));
  must("advance 0.02");
  EXPECT_FALSE(must("shown Item.Title")["self"].get<bool>());
  EXPECT_TRUE(visible("Item.SOpning"));
  must("advance 2.58");  // 3.99 s after the press
  EXPECT_TRUE(visible("Item.WhiteOp"));
  must("advance 0.02");
  EXPECT_FALSE(visible("Item.WhiteOp"));
  EXPECT_TRUE(visible("Item.InterstiAd"));
  must("advance 1.0");
  EXPECT_TRUE(visible("Item.KaiwaO"));
  for (const auto& row : restoreTable()) {
    for (const auto& shown : row["shows"])
      EXPECT_FALSE(shownSelf(shown)) << shown;
  }
}

// Progress keys without the mark of a saved game (kept after a reset) are still rebuilt.
TEST_F(Continue, KeysWithoutTheSavedGameMarkAreStillRestored) {
  store.values = {{"doesHaveMaki", true}};
  pressContinue();
  must("advance 4.1");
  EXPECT_TRUE(shownSelf("MakiI"));
  EXPECT_FALSE(visible("Item.SOpning"));
}

// Each restore against a store holding its key and every key before it in the table, as a
// game that got that far would: the row's objects are shown, hidden and its flags set.
TEST_F(Continue, EveryRestoreRebuildsItsRow) {
  auto table = restoreTable();
  // Starts at the second row; the key of the first is in the store each time.
  for (std::size_t r = 1; r < table.size(); ++r) {
    store.values.clear();
    for (std::size_t k = 0; k <= r; ++k)
      store.values[table[k]["flag"]] = true;
    // The restart comes after the store is filled, so nothing restored for the row before is left
    // in the scene.
    must("restart");
    pressContinue();
    must("advance 4.1");
    const auto& row = table[r];
    const std::string name = row["restore"];
    for (const auto& o : row["shows"])
      EXPECT_TRUE(shownSelf(o)) << name << " shows " << o;
    for (const auto& o : row["hides"])
      EXPECT_FALSE(shownSelf(o)) << name << " hides " << o;
    for (const auto& f : row["sets"])
      EXPECT_TRUE(value("Item." + f.get<std::string>()).get<bool>()) << name << " sets " << f;
    EXPECT_FALSE(visible("Item.WhiteOp")) << name;
    EXPECT_FALSE(visible("Item.Title")) << name;
  }
}

TEST_F(Continue, AUsedUpItemEndsHiddenAndItsSuccessorShown) {
  for (const char* key :
       {"doesHaveConSta", "doesHaveTape", "doesHaveKuzi", "doesHaveKuziG", "doesHaveKen"}) {
    store.values[key] = true;
  }
  // No time is advanced after the press: the restores are expected to be done by the press itself.
  pressContinue();
  EXPECT_FALSE(shownSelf("TapeI"));
  EXPECT_FALSE(shownSelf("KuziI"));
  EXPECT_TRUE(shownSelf("KuziGI"));
  EXPECT_TRUE(value("Item.doesHaveTonOn").get<bool>());
  EXPECT_FALSE(value("Item.doesHaveKuziGS").get<bool>());
}

TEST_F(Continue, AfterTheResetNothingIsRestoredAndANewGameStillAsks) {
  store.values = {{"doesHaveSaisyo", true}, {"doesHaveConSta", true}, {"doesHaveMaki", true}};
  must("call Item.PushButtonSaku");
  pressContinue();
  must("advance 4.1");
  EXPECT_FALSE(shownSelf("MakiI"));
  must("call Item.PushButtonSBack");
  must("advance 1.6");
  must("advance 1.1");
  must("press StaIma");
  // The key doesHaveSaisyo was in the store before the reset, so seeing the question again shows
  // that it went too.
  EXPECT_TRUE(visible("Item.Saisyo"));
}

TEST_F(Continue, ProgressAfterTheResetIsAllThatComesBack) {
  store.values = {{"doesHaveConSta", true}, {"doesHaveMaki", true}};
  must("call Item.PushButtonSaku");
  must("call Item.PushButtonMatchGet");
  // Starts a new app on the same store, so the match must come from its saved key and not from the
  // running game.
  must("restart");
  pressContinue();
  EXPECT_TRUE(shownSelf("MatchI"));
  EXPECT_FALSE(shownSelf("MakiI"));
}

}  // namespace
}  // namespace sea::test
