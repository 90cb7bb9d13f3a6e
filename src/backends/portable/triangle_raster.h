#pragma once

#include <cstdint>
#include <vector>

namespace sea {

// One triangle with corners on whole pixels, rasterised as SDL's software renderer does: a pixel
// is covered when its centre is inside, and a centre on an edge goes to the triangle only on a
// top or left edge, so that triangles sharing an edge cover each pixel along it once. Weights
// give each covered pixel's barycentric coordinates, for interpolating what the corners carry.

struct PixelPoint {
  int x = 0, y = 0;
};

struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
};

PixelRect intersection(const PixelRect& a, const PixelRect& b);
// What is left of `r` with `cut` taken out, as up to four rectangles appended to `out`.
void subtract(const PixelRect& r, const PixelRect& cut, std::vector<PixelRect>& out);

class TriangleRaster {
 public:
  using Wide = std::int64_t;
  struct Run {
    int x0 = 0, x1 = 0;  // covered pixels [x0, x1) of a row
    bool empty() const { return x0 >= x1; }
  };

  // False for a triangle without area, which covers nothing.
  bool set(PixelPoint a, PixelPoint b, PixelPoint c);
  // The rows that may hold covered pixels: [top, bottom).
  int top() const { return top_; }
  int bottom() const { return bottom_; }
  // The covered pixels of rows y, y + 1, ... in turn, between columns left and right
  // (exclusive), each row's found from the last one's without a division.
  class Walk {
   public:
    Walk(const TriangleRaster& triangle, int y, int left, int right);
    Run run() const;
    void next();

   private:
    // Where an edge limits a row: a quotient stepped exactly from row to row.
    struct Limit {
      enum Kind { All, Right, Left } kind;
      Wide whole, part;  // whole + part / divisor
      Wide stepWhole, stepPart, divisor;
    };
    Limit limits_[3];
    Wide left_, right_;
  };
  // Corner k's weight at the centre of pixel (x, y); the three sum to area(). Along a row it
  // changes by weightStep(k) a pixel.
  Wide weight(int k, int x, int y) const;
  Wide weightStep(int k) const { return -2 * edges_[k].dy; }
  Wide area() const { return area_; }

 private:
  // The edge opposite a corner, in half pixels and turned so that the inside is positive: at the
  // centre (cx, cy) its value is dx * (cy - y) - dy * (cx - x).
  struct Edge {
    Wide x, y, dx, dy;
    Wide least;  // the smallest value of a covered centre: 0 on a top or left edge, else 1
  };

  Edge edges_[3];
  Wide area_ = 0;
  int top_ = 0, bottom_ = 0, left_ = 0, right_ = 0;
};

}  // namespace sea
