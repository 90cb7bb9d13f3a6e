#pragma once

#include <optional>
#include <string>

#include "runtime/runtime.h"

namespace sea::soak {

// What must hold in every state a player can reach: at most one item selected, the hint lock 0
// or 1, every lamp of a panel showing one of its values' pictures. The text of the first that
// does not hold, if any.
std::optional<std::string> brokenInvariant(Runtime& runtime);

}  // namespace sea::soak
