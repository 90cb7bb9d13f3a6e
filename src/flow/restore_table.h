#pragma once

#include <string_view>
#include <vector>

#include "flow/item.h"

namespace sea {

// One restore of the continue: when its test passes it shows and hides objects and sets
// derived flags, then covers the screen and schedules the hand-over to play.
struct RestoreRow {
  bool Item::*test;
  // Passes when the test flag is false (the continue of a game that was never saved).
  bool whenFalse;
  std::vector<SceneObject * Item::*> shows;
  std::vector<SceneObject * Item::*> hides;
  std::vector<bool Item::*> sets;
  // The restore's name when it is not the one restoreOperationName gives its test flag's key.
  std::string_view name = {};
};

}  // namespace sea
