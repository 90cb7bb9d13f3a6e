#include "backends/portable/pixel_spans.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace sea {
namespace {

using Wide = std::int64_t;

Wide floorDiv(Wide a, Wide b) {
  Wide q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

Wide ceilDiv(Wide a, Wide b) {
  return -floorDiv(-a, b);
}

// Points in half pixels, so that pixel centres lie on whole numbers too.
struct Half {
  Wide x, y;
};

Wide cross(Half a, Half b, Half c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Whether a pixel centre on the edge a-b belongs to the triangle: the edge is a top or a left one.
bool topLeft(Half a, Half b, bool clockwise) {
  if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
  return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

}  // namespace

PixelRect intersection(const PixelRect& a, const PixelRect& b) {
  int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void PixelSpans::reset(const PixelRect& bounds) {
  bounds_ = bounds;
  rows_.assign(static_cast<std::size_t>(std::max(0, bounds.h)), Row{INT_MAX, INT_MIN, 0});
}

void PixelSpans::addTriangle(PixelPoint a, PixelPoint b, PixelPoint c) {
  const Half v[3] = {{2 * Wide{a.x}, 2 * Wide{a.y}},
                     {2 * Wide{b.x}, 2 * Wide{b.y}},
                     {2 * Wide{c.x}, 2 * Wide{c.y}}};
  const Wide area = cross(v[0], v[1], v[2]);
  if (area == 0) return;
  const bool clockwise = area > 0;
  const Wide side = clockwise ? 1 : -1;
  struct Edge {
    Half from, to;
    Wide least;  // the smallest edge value of a covered centre
  };
  auto edge = [&](Half from, Half to) {
    return Edge{from, to, topLeft(from, to, clockwise) ? 0 : 1};
  };
  const Edge edges[3] = {edge(v[1], v[2]), edge(v[2], v[0]), edge(v[0], v[1])};
  const int top = std::max(std::min({a.y, b.y, c.y}), bounds_.y);
  const int bottom = std::min(std::max({a.y, b.y, c.y}), bounds_.y + bounds_.h);
  const Wide left = std::max(std::min({a.x, b.x, c.x}), bounds_.x);
  const Wide right = std::min(std::max({a.x, b.x, c.x}), bounds_.x + bounds_.w);
  for (int y = top; y < bottom; ++y) {
    const Wide centreY = 2 * Wide{y} + 1;
    Wide lo = left, hi = right;
    // Along a row an edge's value is k - d * (2x + 1); each edge keeps one side of some x.
    for (const Edge& e : edges) {
      const Wide d = side * (e.to.y - e.from.y);
      const Wide k = side * (e.to.x - e.from.x) * (centreY - e.from.y) + d * e.from.x;
      if (d == 0) {
        if (k < e.least) hi = lo;
      } else if (d > 0) {
        hi = std::min(hi, floorDiv(k - e.least - d, 2 * d) + 1);
      } else {
        lo = std::max(lo, ceilDiv(e.least - k + d, -2 * d));
      }
    }
    if (lo >= hi) continue;
    Row& row = rows_[static_cast<std::size_t>(y - bounds_.y)];
    row.x0 = std::min(row.x0, static_cast<int>(lo));
    row.x1 = std::max(row.x1, static_cast<int>(hi));
    row.covered += static_cast<int>(hi - lo);
  }
}

bool PixelSpans::rects(std::vector<PixelRect>& out) const {
  out.clear();
  bool open = false;  // the last rectangle reaches the row above
  for (std::size_t k = 0; k < rows_.size(); ++k) {
    const Row& row = rows_[k];
    if (row.covered == 0) {
      open = false;
      continue;
    }
    if (row.x1 - row.x0 != row.covered) return false;
    const int y = bounds_.y + static_cast<int>(k);
    if (open && out.back().x == row.x0 && out.back().w == row.x1 - row.x0) {
      ++out.back().h;
    } else {
      out.push_back({row.x0, y, row.x1 - row.x0, 1});
    }
    open = true;
  }
  return true;
}

}  // namespace sea
