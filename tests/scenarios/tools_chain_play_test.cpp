#include "support/play_tools.h"

namespace sea::test {
namespace {

// The last stretch of the game played by pressing buttons only, from a saved game whose
// balloon the dart has popped, to the ending and back to the title.
using ToolsChainPlay = PlayFixture;

TEST_F(ToolsChainPlay, FromTheDartToTheEndingAndBackToTheTitle) {
  continueSavedGame(keysThroughStage28());
  EXPECT_EQ(hint(), stageHint(29));
  playToolsStages(*this);

  // The ending saves nothing: a continue gives the battery back and the clock open.
  continueGame();
  EXPECT_TRUE(visible("Item.DenI"));
  EXPECT_FALSE(visible("Item.DriverI"));
  goTo(74);
  EXPECT_TRUE(visible("Item.DriverOn"));
  EXPECT_FALSE(visible("Item.DenOn"));
  EXPECT_FALSE(visible("Item.EndG"));
  EXPECT_FALSE(value("Item.doesHaveDenOn").get<bool>());
  EXPECT_EQ(hint(), stageHint(40));
}

// The hammer, the sword and the matches save no key when used: a game closed after such a use
// continues with the item back in the bar and the world as before, and can still be finished.
struct Undone {
  const char* use;
  int stage;              // the stage whose use is undone
  double secondsAfter;    // how long after the press the app is closed
  const char* itemBack;   // the slot icon shown again
  const char* worldBack;  // an object of the use that is hidden again
};

void PrintTo(const Undone& u, std::ostream* os) {
  *os << u.use;
}

class AUseWithoutAKey : public PlayFixture, public ::testing::WithParamInterface<Undone> {};

TEST_P(AUseWithoutAKey, IsUndoneByAContinueAndTheGameCanStillBeFinished) {
  const Undone& u = GetParam();
  continueSavedGame(keysThroughStage28());
  const auto& stages = tools_stages::stages();
  for (int stage = 29; stage < u.stage; ++stage)
    stages[stage - 29](*this);
  const std::string press = std::string("press ") + u.use;
  if (u.stage == 30) {
    goTo(58);
    select("Ton");
  } else if (u.stage == 31) {
    goTo(8);
    select("Ken");
  } else {
    goTo(67);
    select("Match");
  }
  must(press);
  must("advance " + std::to_string(u.secondsAfter));

  reopenAndContinue();
  EXPECT_TRUE(visible(std::string("Item.") + u.itemBack));
  EXPECT_FALSE(must(std::string("shown Item.") + u.worldBack)["self"].get<bool>());
  EXPECT_EQ(hint(), stageHint(u.stage));
  playToolsStages(*this, u.stage);
}

INSTANTIATE_TEST_SUITE_P(ToolsChain, AUseWithoutAKey,
                         ::testing::Values(Undone{"GlassCaseTop", 30, 0.5, "TonI", "TonOn"},
                                           // Closed in the middle of the rope-cut sequence.
                                           Undone{"RopeCutB", 31, 6.0, "KenI", "LeftKame"},
                                           Undone{"RopeB", 35, 13.0, "MatchI", "RopeE"}),
                         [](const auto& info) { return std::string(info.param.use); });

}  // namespace
}  // namespace sea::test
