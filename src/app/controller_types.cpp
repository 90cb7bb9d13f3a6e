#include "app/controller_types.h"

#include "effects/fade.h"
#include "effects/sound_option.h"
#include "flow/item.h"
#include "navigation/move.h"
#include "puzzles/puzzle_types.h"

namespace sea {

std::vector<ControllerClass> controllerTypes() {
  std::vector<ControllerClass> types;
  types.push_back(Item::describe());
  types.push_back(Fade::describe());
  types.push_back(SoundOption::describe());
  types.push_back(move::describe());
  for (auto& type : puzzleTypes())
    types.push_back(std::move(type));
  return types;
}

}  // namespace sea
