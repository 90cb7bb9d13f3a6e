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

// A game continued from an empty store is a new game: its opening plays, and a later new-game
// choice asks before it erases the progress made since.
TEST_F(FirstNewGame, AContinueWithNothingSavedIsOneAndLaterOnesAsk) {
  must("advance 1.1");
  must("press ConIma");
  must("advance 5.1");
  EXPECT_TRUE(visible("Item.KaiwaO"));  // the opening plays
  EXPECT_EQ(store.values, (std::map<std::string, bool>{{"doesHaveSaisyo", true}}));
  must("call Item.PushButtonTapeGet");
  ASSERT_TRUE(store.values.count("doesHaveTape"));
  backToTheTitle();

  must("press StaIma");
  EXPECT_TRUE(visible("Item.Saisyo"));
  must("press SaisyoYes");
  EXPECT_EQ(store.values, (std::map<std::string, bool>{{"doesHaveSaisyo", true}}));
  must("advance 5.1");
  EXPECT_TRUE(visible("Item.KaiwaO"));

  backToTheTitle();
  must("press ConIma");
  must("advance 5.1");
  EXPECT_FALSE(must("shown Item.TapeI")["self"].get<bool>());
  EXPECT_FALSE(value("Item.doesHaveTape").get<bool>());
  EXPECT_TRUE(visible("Item.KaiwaO")) << "nothing saved again: the opening again";
}

}  // namespace
}  // namespace sea::test
