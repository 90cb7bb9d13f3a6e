#pragma once

#include <string>
#include <vector>

namespace sea::test {

class PlaySession;

// One stage of the hints as a player plays it, from the state the stage before leaves, with the
// keys its play saves.
struct PlayStage {
  int number;
  std::vector<std::string> keys;
  void (*play)(PlaySession&);
};

constexpr int kLastStage = 40;

// The stages of the game's four chains, in play order.
// Stages 1 to 13: the stove, the pot and the kettle, up to the ladder.
const std::vector<PlayStage>& stoveStages();
// Stages 14 to 22: the ship, the fish and the fishing, up to the air pump at the lit well.
const std::vector<PlayStage>& shipStages();
// Stages 23 to 28: the torn whale balloon from the ship's barrel, patched with the gum tape
// and inflated with the air pump; the hermit crab brought down from the cloud; the jellyfish
// switch and the dart from the jellyfish drawer; the dart thrown at the blue balloon.
const std::vector<PlayStage>& balloonStages();
// Stages 29 to 40: the hammer, the sword and the rope, the shell on the stove, the cannon and
// the octopus, the inked eye, the screwdriver and the clock, the battery and the ending.
const std::vector<PlayStage>& toolsStages();

// Plays a stage and checks what it leaves: the flag the hint reads for it is set, its keys are
// in the store, and the menu's hint is the next stage's.
void playStage(PlaySession& p, const PlayStage& stage);

}  // namespace sea::test
