#include "support/play_game.h"

namespace sea::test {
namespace {

// The last stretch of the game played by pressing buttons only, from a saved game whose
// balloon the dart has popped, to the ending and back to the title.
using ToolsChainPlay = PlayFixture;

TEST_F(ToolsChainPlay, FromTheDartToTheEndingAndBackToTheTitle) {
  continueSavedGame(keysThroughStage(28));
  EXPECT_EQ(hint(), stageHint(29));
  playStages(*this, 29, kLastStage);
  leaveTheEnding(*this);

  continueGame();
  expectContinuedAfterTheEnding(*this);
}

// The hammer, the sword and the matches save no key when used: a game closed after such a use
// continues with the item back in the bar and the world as before, and can still be finished.
class AUseWithoutAKey : public PlayFixture, public ::testing::WithParamInterface<UseWithoutAKey> {};

TEST_P(AUseWithoutAKey, IsUndoneByAContinueAndTheGameCanStillBeFinished) {
  const UseWithoutAKey& u = GetParam();
  continueSavedGame(keysThroughStage(28));
  playStages(*this, 29, u.stage - 1);
  interruptUse(*this, u);
  expectContinuedAfterStage(*this, u.stage - 1);
  playStages(*this, u.stage, kLastStage);
  leaveTheEnding(*this);
}

INSTANTIATE_TEST_SUITE_P(ToolsChain, AUseWithoutAKey, ::testing::ValuesIn(usesWithoutAKey()),
                         [](const auto& info) { return std::string(info.param.control); });

}  // namespace
}  // namespace sea::test
