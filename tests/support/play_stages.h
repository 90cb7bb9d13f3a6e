#pragma once

#include <string>
#include <vector>

#include "support/play_fixture.h"

namespace sea::test {

// One stage of the hints as a player plays it, from the state the stage before leaves, with the
// keys its play saves.
struct PlayStage {
  int number;
  std::vector<std::string> keys;
  void (*play)(PlaySession&);
};

constexpr int kLastStage = 40;

// Plays a stage and checks what it leaves: the flag the hint reads for it is set, its keys are
// in the store, and the menu's hint is the next stage's.
inline void playStage(PlaySession& p, const PlayStage& stage) {
  stage.play(p);
  const std::string flag = PlaySession::stageText(stage.number, "flag");
  EXPECT_TRUE(p.value("Item." + flag).get<bool>()) << "stage " << stage.number << " sets " << flag;
  const auto saved = p.must("store")["keys"];
  for (const std::string& key : stage.keys)
    EXPECT_TRUE(saved.value(key, false)) << "stage " << stage.number << " saves " << key;
  if (stage.number < kLastStage) {
    EXPECT_EQ(p.hint(), PlaySession::stageHint(stage.number + 1))
        << "the hint after stage " << stage.number;
  }
}

// Plays, in order, the stages of a table numbered first to last.
inline void playStages(PlaySession& p, const std::vector<PlayStage>& stages, int first, int last) {
  for (const PlayStage& stage : stages) {
    if (stage.number >= first && stage.number <= last) playStage(p, stage);
  }
}

}  // namespace sea::test
