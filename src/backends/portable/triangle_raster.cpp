/*
 * Finds the pixels a triangle covers, and their weights, in exact integer arithmetic.
 * TriangleRaster::set turns the corners into three edge functions in half-pixel units, positive
 * inside, and must have returned true before a Walk or weight uses them. A Walk turns each edge
 * into a column limit for its first row; run intersects the limits and next moves them down one
 * row. The rectangle helpers stand apart and keep no state.
 */
#include "backends/portable/triangle_raster.h"

#include <algorithm>

namespace sea {
namespace {

using Wide = TriangleRaster::Wide;

// Rounds towards minus infinity where C++ division rounds towards zero: -7 / 2 is -3 with
// remainder -1, so the result is -4.
Wide floorDiv(Wide a, Wide b) {
  Wide q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

PixelRect intersection(const PixelRect& a, const PixelRect& b) {
  int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void subtract(const PixelRect& r, const PixelRect& cut, std::vector<PixelRect>& out) {
  // Clipping the cut to r first keeps the four pieces inside r and apart. Cutting {2, 3, 4, 5}
  // from {0, 0, 10, 10} leaves {0, 0, 10, 3}, {0, 8, 10, 2}, {0, 3, 2, 5} and {6, 3, 4, 5}.
  const PixelRect c = intersection(r, cut);
  if (c.empty()) {
    if (!r.empty()) out.push_back(r);
    return;
  }
  // The bands above and below the cut, then what is left and right of it.
  const PixelRect pieces[4] = {{r.x, r.y, r.w, c.y - r.y},
                               {r.x, c.y + c.h, r.w, r.y + r.h - (c.y + c.h)},
                               {r.x, c.y, c.x - r.x, c.h},
                               {c.x + c.w, c.y, r.x + r.w - (c.x + c.w), c.h}};
  for (const PixelRect& p : pieces) {
    if (!p.empty()) out.push_back(p);
  }
}

bool TriangleRaster::set(PixelPoint a, PixelPoint b, PixelPoint c) {
  // Half pixels, so that pixel centres lie on whole numbers too.
  struct Half {
    Wide x, y;
  };
  const Half v[3] = {{2 * Wide{a.x}, 2 * Wide{a.y}},
                     {2 * Wide{b.x}, 2 * Wide{b.y}},
                     {2 * Wide{c.x}, 2 * Wide{c.y}}};
  const Wide signedArea =
      (v[1].x - v[0].x) * (v[2].y - v[0].y) - (v[1].y - v[0].y) * (v[2].x - v[0].x);
  if (signedArea == 0) return false;
  const bool clockwise = signedArea > 0;
  const Wide side = clockwise ? 1 : -1;
  area_ = signedArea * side;
  for (int k = 0; k < 3; ++k) {
    const Half& from = v[(k + 1) % 3];
    const Half& to = v[(k + 2) % 3];
    const bool topLeft = clockwise ? (from.y == to.y && from.x < to.x) || to.y < from.y
                                   : (from.y == to.y && to.x < from.x) || from.y < to.y;
    // Edge values are whole numbers, so asking for at least 1 leaves out a centre exactly on the
    // edge.
    edges_[k] = {from.x, from.y, side * (to.x - from.x), side * (to.y - from.y), topLeft ? 0 : 1};
  }
  top_ = std::min({a.y, b.y, c.y});
  bottom_ = std::max({a.y, b.y, c.y});
  left_ = std::min({a.x, b.x, c.x});
  right_ = std::max({a.x, b.x, c.x});
  return true;
}

TriangleRaster::Wide TriangleRaster::weight(int k, int x, int y) const {
  const Edge& e = edges_[k];
  return e.dx * (2 * Wide{y} + 1 - e.y) - e.dy * (2 * Wide{x} + 1 - e.x);
}

TriangleRaster::Walk::Walk(const TriangleRaster& t, int y, int left, int right)
    : left_(std::max(left, t.left_)), right_(std::min(right, t.right_)) {
  const Wide centreY = 2 * Wide{y} + 1;
  for (int n = 0; n < 3; ++n) {
    const Edge& e = t.edges_[n];
    const Wide k = e.dx * (centreY - e.y) + e.dy * e.x;
    // From row to row k grows by 2 dx. A flat edge keeps all of a row or none: whole >= 0 keeps
    // it; one rising to the right keeps x < whole; one falling, x >= -whole.
    Limit& limit = limits_[n];
    Wide value = k - e.least, step = 2 * e.dx, divisor = 1;
    limit.kind = Limit::All;
    if (e.dy > 0) {
      limit.kind = Limit::Right;
      value = k - e.least - e.dy;
      divisor = 2 * e.dy;
    } else if (e.dy < 0) {
      limit.kind = Limit::Left;
      value = k - e.least - e.dy;
      divisor = -2 * e.dy;
    }
    limit.divisor = divisor;
    // For corners (0, 0), (4, 0), (0, 4) the slanted edge gives 47 / 16 in row 0: whole 2, part
    // 15, so pixels 0 to 2 are kept.
    limit.whole = floorDiv(value, divisor);
    limit.part = value - limit.whole * divisor;
    limit.stepWhole = floorDiv(step, divisor);
    limit.stepPart = step - limit.stepWhole * divisor;
  }
}

TriangleRaster::Run TriangleRaster::Walk::run() const {
  Wide lo = left_, hi = right_;
  for (const Limit& limit : limits_) {
    switch (limit.kind) {
      case Limit::All:
        if (limit.whole < 0) hi = lo;
        break;
      case Limit::Right:
        hi = std::min(hi, limit.whole + 1);
        break;
      case Limit::Left:
        lo = std::max(lo, -limit.whole);
        break;
    }
  }
  // Raising hi to lo gives an empty run when the limits cross.
  return {static_cast<int>(lo), static_cast<int>(std::max(lo, hi))};
}

void TriangleRaster::Walk::next() {
  for (Limit& limit : limits_) {
    limit.whole += limit.stepWhole;
    limit.part += limit.stepPart;
    // Both parts lie in [0, divisor), so their sum needs one carry at most.
    if (limit.part >= limit.divisor) {
      limit.part -= limit.divisor;
      ++limit.whole;
    }
  }
}

}  // namespace sea
