#pragma once

#include <vector>

namespace sea {

// The pixels that triangles with corners on whole pixels cover, as a rasteriser covers them that
// samples each pixel at its centre and gives a pixel on a shared edge to one side only (the
// top-left rule, which SDL's software renderer follows), gathered into rectangles. Large areas
// are then filled as rectangles, which is far cheaper than walking each triangle's bounds.

struct PixelPoint {
  int x = 0, y = 0;
};

struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
};

PixelRect intersection(const PixelRect& a, const PixelRect& b);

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
};

}  // namespace sea
