#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/color.h"
#include "runtime/language.h"

namespace sea {

// A PNG file that a scene draws, read whole and checked when the scene loads; back-ends decode
// it. One per file, however many primitives draw it.
struct ImageFile {
  std::string name;  // the path as the scene wrote it
  std::vector<unsigned char> bytes;
  int width = 0, height = 0;
};

// One primitive of a draw list, in the coordinates of the object that draws it (origin at its
// top-left corner, y down, logical canvas pixels).
struct DrawOp {
  enum class Kind { Rect, RoundRect, Circle, Ellipse, Polygon, Line, Text, Emoji, Image };
  enum class Align { Left, Center, Right };

  Kind kind = Kind::Rect;
  Color color;
  float x = 0, y = 0, w = 0, h = 0;
  float radius = 0;                        // RoundRect corner, Circle radius (centre at x, y)
  float thickness = 0;                     // Line width; an outline width for shapes (0: filled)
  std::vector<float> points;               // Polygon and Line: x0, y0, x1, y1, ...
  std::string text;                        // Text and Emoji
  Language language = Language::Japanese;  // Text: what it is written in (how it breaks, its face)
  float size = 0;                          // font pixel size
  Align align = Align::Left;
  bool bold = false;
  bool top = false;  // Text: lines start at the top of the box instead of being centred in it
  std::shared_ptr<const ImageFile> image;  // Image: the picture, stretched over the box
};

using DrawList = std::vector<DrawOp>;

}  // namespace sea
