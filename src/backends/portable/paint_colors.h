#pragma once

#include <algorithm>

#include "runtime/draw_list.h"

namespace sea {

// What every painter of the draw data computes the same way: colour channels clamped to what
// can be shown, tints, and text alignment in its box.

inline float unit(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}

// The colour of a primitive under its object's tint: colours multiply, and an opacity above 1
// counts as 1.
inline Color tinted(Color c, Color tint) {
  return {unit(c.r) * unit(tint.r), unit(c.g) * unit(tint.g), unit(c.b) * unit(tint.b),
          unit(c.a) * unit(tint.a)};
}

// The left edge of something `width` wide aligned in a box.
inline float alignedLeft(DrawOp::Align align, float boxX, float boxW, float width) {
  switch (align) {
    case DrawOp::Align::Left:
      return boxX;
    case DrawOp::Align::Center:
      return boxX + (boxW - width) / 2;
    case DrawOp::Align::Right:
      return boxX + boxW - width;
  }
  return boxX;
}

}  // namespace sea
