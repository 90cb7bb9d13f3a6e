#pragma once

namespace sea {

// A colour with components from 0 to 1; alpha above 1 draws fully opaque.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace sea
