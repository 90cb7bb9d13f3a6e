#pragma once

#include <array>
#include <optional>

#include "host/vec3.h"

namespace sea {

// The 75 views ("walls") and where the view panel stands to show each one.
inline constexpr int kWallCount = 75;

// The panel position that shows a wall (0 to 74).
Vec3 wallPosition(int wall);

// The wall shown at a panel position, if the position is one of the table's. Wall 54 shares the
// well's position (13500, 0, 0) and has no picture of its own, so that position names wall 59.
std::optional<int> wallAtPosition(Vec3 position);

}  // namespace sea
