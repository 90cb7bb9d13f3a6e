#include "support/play_game.h"

namespace sea::test {
namespace {

// The whole game as a player plays it, pressing buttons only: from the title through every
// stage, each checked by its keys and the hint the menu shows next, with the app closed and
// the game continued along the way, to the way back after the ending.
using WholeGame = PlayFixture;

TEST_F(WholeGame, FromTheTitleToTheWayBackAfterTheEnding) {
  playWholeGame(*this);
}

}  // namespace
}  // namespace sea::test
