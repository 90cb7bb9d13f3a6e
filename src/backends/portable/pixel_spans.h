#pragma once

#include <vector>

#include "backends/portable/triangle_raster.h"

namespace sea {

// The pixels that triangles cover (as TriangleRaster covers them), gathered into rectangles:
// large areas are then filled as rectangles, far cheaper than walking each triangle's bounds.
class PixelSpans {
 public:
  // Starts over with nothing covered; only pixels inside `bounds` count from now on.
  void reset(const PixelRect& bounds);
  void addTriangle(PixelPoint a, PixelPoint b, PixelPoint c);
  // The covered pixels: each row's run, rows with the same run merged into one rectangle. False
  // when some row is not one run covered once (the triangles overlap or leave a gap in it), so
  // that the rectangles would not give the pixels the triangles give.
  bool rects(std::vector<PixelRect>& out) const;

 private:
  struct Row {
    int x0, x1;   // the covered run's ends
    int covered;  // pixels covered, counted once per triangle
  };

  PixelRect bounds_;
  std::vector<Row> rows_;
  TriangleRaster triangle_;
};

}  // namespace sea
