#pragma once

#include <vector>

#include "host/controller_class.h"

namespace sea {

// Every puzzle controller class: the lamp panels and their copies, the sequence puzzles and the
// harp.
std::vector<ControllerClass> puzzleTypes();

}  // namespace sea
