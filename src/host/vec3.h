#pragma once

namespace sea {

// A position in the scene: an object's local position, or where the view panel stands.
struct Vec3 {
  float x = 0, y = 0, z = 0;
  friend bool operator==(const Vec3&, const Vec3&) = default;
};

}  // namespace sea
