/*
 * Plays the stages in order and checks after each one that its flag, its saved keys and the next
 * hint are as expected. The stages come from four chains joined into one list, which playing, key
 * collection and the full run share. playThroughStage() also closes and continues the app at fixed
 * points, and playWholeGame() wraps it between the opening and the ending.
 */
#include "support/play_game.h"

#include <algorithm>
#include <array>

namespace sea::test {

namespace {

// The forty stages of the game in play order, from its four chains.
const std::vector<PlayStage>& gameStages() {
  static const std::vector<PlayStage> all = [] {
    std::vector<PlayStage> stages;
    // The order of the chains matters: playThroughStage() stops at the first number above its
    // limit, so numbers must ascend.
    for (const auto* chain : {&stoveStages(), &shipStages(), &balloonStages(), &toolsStages()})
      stages.insert(stages.end(), chain->begin(), chain->end());
    return stages;
  }();
  return all;
}

// The stages after which the whole play-through closes the app and continues; one more close
// falls inside the rope cut, and one after the ending.
constexpr std::array kContinuedAfterStages{6, 17, 25, 37};
constexpr const char* kUseCutShort = "RopeCutB";

}  // namespace

void playStage(PlaySession& p, const PlayStage& stage) {
  stage.play(p);
  const std::string flag = PlaySession::stageText(stage.number, "flag");
  EXPECT_TRUE(p.value("Item." + flag).get<bool>()) << "stage " << stage.number << " sets " << flag;
  // A key absent from the store reads as false below, so it fails the check instead of throwing.
  const auto saved = p.must("store")["keys"];
  for (const std::string& key : stage.keys)
    EXPECT_TRUE(saved.value(key, false)) << "stage " << stage.number << " saves " << key;
  if (stage.number < kLastStage) {
    EXPECT_EQ(p.hint(), PlaySession::stageHint(stage.number + 1))
        << "the hint after stage " << stage.number;
  }
}

// The session must already stand where stage `first` - 1 left it; nothing earlier is played here.
void playStages(PlaySession& p, int first, int last) {
  for (const PlayStage& stage : gameStages()) {
    if (stage.number >= first && stage.number <= last) playStage(p, stage);
  }
}

std::vector<std::string> keysThroughStage(int last) {
  std::vector<std::string> keys{"doesHaveSaisyo"};
  for (const PlayStage& stage : gameStages()) {
    if (stage.number <= last) keys.insert(keys.end(), stage.keys.begin(), stage.keys.end());
  }
  return keys;
}

// Reads the hint of stage `last` + 1, so `last` must be below the final stage. After 25, for
// example, flags 1 to 25 must be set, later ones clear, and hint 26 shown.
void expectContinuedAfterStage(PlaySession& p, int last) {
  for (int stage = 1; stage <= kLastStage; ++stage) {
    const std::string flag = PlaySession::stageText(stage, "flag");
    EXPECT_EQ(p.value("Item." + flag).get<bool>(), stage <= last)
        << flag << " after a continue at stage " << last;
  }
  EXPECT_EQ(p.hint(), PlaySession::stageHint(last + 1)) << "continued after stage " << last;
}

void playThroughStage(PlaySession& p, int last) {
  const UseWithoutAKey& cutShort = useWithoutAKey(kUseCutShort);
  for (const PlayStage& stage : gameStages()) {
    if (stage.number > last) return;
    // The use is interrupted before its stage is played, so the continued game must match the
    // stage before. The stage is then played in full.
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
}

void playWholeGame(PlaySession& p) {
  p.playOpening();
  EXPECT_EQ(p.hint(), PlaySession::stageHint(1));
  playThroughStage(p, kLastStage);
  leaveTheEnding(p);
  p.reopenAndContinue();
  expectContinuedAfterTheEnding(p);
}

}  // namespace sea::test
