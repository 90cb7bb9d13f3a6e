#pragma once

#include <string>
#include <vector>

#include "host/color.h"

namespace sea {

// One primitive of a draw list, in the coordinates of the object that draws it (origin at its
// top-left corner, y down, logical canvas pixels).
struct DrawOp {
  enum class Kind { Rect, RoundRect, Circle, Ellipse, Polygon, Line, Text, Emoji };
  enum class Align { Left, Center, Right };

  Kind kind = Kind::Rect;
  Color color;
  float x = 0, y = 0, w = 0, h = 0;
  float radius = 0;           // RoundRect corner, Circle radius (centre at x, y)
  float thickness = 0;        // Line width; an outline width for shapes (0: filled)
  std::vector<float> points;  // Polygon and Line: x0, y0, x1, y1, ...
  std::string text;           // Text and Emoji
  float size = 0;             // font pixel size
  Align align = Align::Left;
  bool bold = false;
  bool top = false;  // Text: lines start at the top of the box instead of being centred in it
};

using DrawList = std::vector<DrawOp>;

}  // namespace sea
