#include "support/game_fixture.h"
#include "support/memory_store.h"

namespace sea::test {
namespace {

class FirstNewGame : public GameFixture {
 protected:
  void backToTheTitle() {
    must("call Item.PushButtonSBack");
    must("advance 1.6");
    must("advance 1.1");
  }
};

// A game continued from an empty store, never started as new, made progress; the first new
// game after it starts from an empty store all the same.
TEST_F(FirstNewGame, StartsFromAnEmptyStoreAfterAContinuedGame) {
  must("advance 1.1");
  must("press ConIma");
  must("advance 4.1");
  must("call Item.PushButtonTapeGet");
  ASSERT_TRUE(store.values.count("doesHaveTape"));
  backToTheTitle();

  must("press StaIma");
  EXPECT_FALSE(visible("Item.Saisyo"));  // no new game was started before: nothing to confirm
  EXPECT_EQ(store.values, (std::map<std::string, bool>{{"doesHaveSaisyo", true}}));
  must("advance 5.1");
  EXPECT_TRUE(visible("Item.KaiwaO"));  // the opening plays

  backToTheTitle();
  must("press ConIma");
  must("advance 4.1");
  EXPECT_FALSE(must("shown Item.TapeI")["self"].get<bool>());
  EXPECT_FALSE(value("Item.doesHaveTape").get<bool>());
}

}  // namespace
}  // namespace sea::test
