#pragma once

#include <string_view>
#include <vector>

#include "flow/item.h"

namespace sea {

// An object of one part of Item, read through the part that owns it.
using PartObject = SceneObject* (*)(Item&);

template <auto part, auto object>
SceneObject* objectOf(Item& item) {
  return (item.*part).*object;
}

// One restore of the continue: when its test passes it shows and hides objects and sets
// derived flags, then covers the screen and schedules the hand-over to play.
struct RestoreRow {
  bool Progress::*test;
  // Passes when the test flag is false (the continue of a game that was never saved).
  bool whenFalse;
  std::vector<PartObject> shows;
  std::vector<PartObject> hides;
  std::vector<bool Progress::*> sets;
  // The restore's name when it is not the one restoreOperationName gives its test flag's key.
  std::string_view name = {};
};

}  // namespace sea
