#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "support/play_fixture.h"
#include "support/play_stages.h"

namespace sea::test {

// Plays the stages of the game numbered first to last.
void playStages(PlaySession& p, int first, int last);

// The saved keys of a game played through stage `last`: the new game's and each stage's.
std::vector<std::string> keysThroughStage(int last);

// After a continue, the game is where play left it: the flags the hints read are set for every
// stage played and for none after, and the menu shows the hint of the next stage.
void expectContinuedAfterStage(PlaySession& p, int last);

// Leaves the ending by its way back to the title.
void leaveTheEnding(PlaySession& p);

// The ending saves nothing: a continue after it gives the battery back and the clock open.
void expectContinuedAfterTheEnding(PlaySession& p);

// A use that saves no key, cut short by closing the app: a continue gives the item back in the
// bar and the world as before the use.
struct UseWithoutAKey {
  int stage;              // the stage whose use it is
  int wall;               // where the item is used
  const char* item;       // the stem of the item used
  const char* control;    // what is pressed with it
  double secondsAfter;    // how long after the press the app is closed
  const char* worldBack;  // an object of the use that is hidden again
};

inline void PrintTo(const UseWithoutAKey& u, std::ostream* os) {
  *os << u.control;
}

const std::vector<UseWithoutAKey>& usesWithoutAKey();
const UseWithoutAKey& useWithoutAKey(const std::string& control);

// Makes the use, closes the app the time it was given after the press, and continues.
void interruptUse(PlaySession& p, const UseWithoutAKey& u);

// From free play after the opening, the stages played through `last` as the whole play-through
// plays them, with the app closed and the game continued at the same places.
void playThroughStage(PlaySession& p, int last);

// From the title, a new game played through its forty stages by pressing buttons, to the way
// back after the ending, and the saved game continued once more.
void playWholeGame(PlaySession& p);

}  // namespace sea::test
