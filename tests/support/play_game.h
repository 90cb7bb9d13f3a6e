#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "support/play_balloon.h"
#include "support/play_ship.h"
#include "support/play_stove.h"
#include "support/play_tools.h"

namespace sea::test {

// The forty stages of the game in play order, from its four chains.
inline const std::vector<PlayStage>& gameStages() {
  static const std::vector<PlayStage> all = [] {
    std::vector<PlayStage> stages;
    for (const auto* chain : {&stoveStages(), &shipStages(), &balloonStages(), &toolsStages()})
      stages.insert(stages.end(), chain->begin(), chain->end());
    return stages;
  }();
  return all;
}

// Plays the stages of the game numbered first to last.
inline void playStages(PlaySession& p, int first, int last) {
  playStages(p, gameStages(), first, last);
}

// The saved keys of a game played through stage `last`: the new game's and each stage's.
inline std::vector<std::string> keysThroughStage(int last) {
  std::vector<std::string> keys{"doesHaveSaisyo"};
  for (const PlayStage& stage : gameStages()) {
    if (stage.number <= last) keys.insert(keys.end(), stage.keys.begin(), stage.keys.end());
  }
  return keys;
}

// After a continue, the game is where play left it: the flags the hints read are set for every
// stage played and for none after, and the menu shows the hint of the next stage.
inline void expectContinuedAfterStage(PlaySession& p, int last) {
  for (int stage = 1; stage <= kLastStage; ++stage) {
    const std::string flag = PlaySession::stageText(stage, "flag");
    EXPECT_EQ(p.value("Item." + flag).get<bool>(), stage <= last)
        << flag << " after a continue at stage " << last;
  }
  EXPECT_EQ(p.hint(), PlaySession::stageHint(last + 1)) << "continued after stage " << last;
}

// The stages after which the whole play-through closes the app and continues; one more close
// falls inside the rope cut, and one after the ending.
constexpr std::array kContinuedAfterStages{6, 17, 25, 37};
constexpr const char* kUseCutShort = "RopeCutB";

// From the title, a new game played through its forty stages by pressing buttons, to the way
// back after the ending, and the saved game continued once more.
inline void playWholeGame(PlaySession& p) {
  p.playOpening();
  EXPECT_EQ(p.hint(), PlaySession::stageHint(1));
  const UseWithoutAKey& cutShort = useWithoutAKey(kUseCutShort);
  for (const PlayStage& stage : gameStages()) {
    if (stage.number == cutShort.stage) {
      interruptUse(p, cutShort);
      expectContinuedAfterStage(p, stage.number - 1);
    }
    playStage(p, stage);
    if (std::ranges::find(kContinuedAfterStages, stage.number) != kContinuedAfterStages.end()) {
      p.reopenAndContinue();
      expectContinuedAfterStage(p, stage.number);
    }
  }
  leaveTheEnding(p);
  p.reopenAndContinue();
  expectContinuedAfterTheEnding(p);
}

}  // namespace sea::test
