#include "app/controller_types.h"

#include "effects/fade.h"
#include "effects/sound_option.h"
#include "flow/item.h"

namespace sea {

std::vector<ControllerClass> controllerTypes() {
  std::vector<ControllerClass> types;
  types.push_back(Item::describe());
  types.push_back(Fade::describe());
  types.push_back(SoundOption::describe());
  return types;
}

}  // namespace sea
