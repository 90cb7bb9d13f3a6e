/*
 * Records for each row the outer ends of the runs that triangles cover and the sum of their
 * lengths, then turns rows into rectangles if those two agree. Call reset() before adding
 * triangles, as it sizes the rows.
 */
#include "backends/portable/pixel_spans.h"

#include <algorithm>
#include <climits>

namespace sea {

void PixelSpans::reset(const PixelRect& bounds) {
  bounds_ = bounds;
  // The reversed ends let the first run set both through min and max.
  rows_.assign(static_cast<std::size_t>(std::max(0, bounds.h)), Row{INT_MAX, INT_MIN, 0});
}

void PixelSpans::addTriangle(PixelPoint a, PixelPoint b, PixelPoint c) {
  if (!triangle_.set(a, b, c)) return;
  const int top = std::max(triangle_.top(), bounds_.y);
  const int bottom = std::min(triangle_.bottom(), bounds_.y + bounds_.h);
  TriangleRaster::Walk walk(triangle_, top, bounds_.x, bounds_.x + bounds_.w);
  for (int y = top; y < bottom; ++y, walk.next()) {
    const TriangleRaster::Run run = walk.run();
    if (run.empty()) continue;
    Row& row = rows_[static_cast<std::size_t>(y - bounds_.y)];
    row.x0 = std::min(row.x0, run.x0);
    row.x1 = std::max(row.x1, run.x1);
    row.covered += run.x1 - run.x0;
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
    // Runs 0-4 and 4-8 span 8 and cover 8; 0-4 and 6-8 cover only 6, and 0-6 and 4-8 cover 10. On
    // false, `out` may hold earlier rows' rectangles.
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
