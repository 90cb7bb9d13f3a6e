#pragma once

#include <vector>

#include "host/controller_class.h"

namespace sea {

// Every controller type the scene may place, by class name.
std::vector<ControllerClass> controllerTypes();

}  // namespace sea
