#pragma once

#include <vector>

#include "host/binding.h"

namespace sea {

// Every controller type the scene may place, by class name.
std::vector<ControllerClass> controllerTypes();

}  // namespace sea
