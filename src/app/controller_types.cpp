#include "app/controller_types.h"

#include "flow/item.h"

namespace sea {

std::vector<ControllerClass> controllerTypes() {
  std::vector<ControllerClass> types;
  types.push_back(Item::describe());
  return types;
}

}  // namespace sea
