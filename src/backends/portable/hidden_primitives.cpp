/*
 * Bounds each shape twice in output pixels: the rectangle it can touch at most, rounded outward,
 * and the one its fill covers at least, rounded inward. A primitive counts as hidden only when a
 * single earlier-given cover contains its whole reach, so doubt always ends in drawing it. Order
 * matters: after a reset, primitives come from the last drawn to the first, since each look both
 * tests the covers and may add one.
 */
#include "backends/portable/hidden_primitives.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sea {
namespace {

// Every look walks all covers, so this bounds its cost.
constexpr std::size_t kMostCovers = 8;

bool contains(const PixelRect& outer, const PixelRect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

// Widened before multiplying: sides can reach 2^29 after clamping, and their product would
// overflow an int.
long long area(const PixelRect& r) {
  return static_cast<long long>(r.w) * r.h;
}

// A whole number of pixels, held within a range that any output lies well inside.
int pixel(float v) {
  constexpr float kFar = 1 << 28;
  // Written as a negation so that NaN lands here too, as casting it to int is undefined. With both
  // ends at 2^28, the difference of two edges still fits an int.
  if (!(v > -kFar)) return -static_cast<int>(kFar);
  if (!(v < kFar)) return static_cast<int>(kFar);
  return static_cast<int>(v);
}

}  // namespace

PixelRect pixelsAround(float x0, float y0, float x1, float y1) {
  const int left = pixel(std::floor(x0)), top = pixel(std::floor(y0));
  return {left, top, pixel(std::ceil(x1)) - left, pixel(std::ceil(y1)) - top};
}

PixelRect pixelsInside(float x0, float y0, float x1, float y1) {
  const int left = pixel(std::ceil(x0)), top = pixel(std::ceil(y0));
  const int right = pixel(std::floor(x1)), bottom = pixel(std::floor(y1));
  // From 0.2 to 3.9 the whole pixels are 1 and 2, so left is 1 and right 3. Edges that cross, as
  // when the margin exceeds the shape, give the empty rectangle.
  if (right <= left || bottom <= top) return {};
  return {left, top, right - left, bottom - top};
}

PixelRect shapeReach(const DrawOp& op, float x, float y, const ViewTransform& view, float margin) {
  const float s = view.scale;
  const Point o = view.toOutput(x + op.x, y + op.y);
  if (op.kind == DrawOp::Kind::Polygon || op.kind == DrawOp::Kind::Line) {
    if (op.points.size() < 2) return {};
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    // Points are x, y pairs in one flat list; an odd number at the end is ignored.
    for (std::size_t k = 0; k + 1 < op.points.size(); k += 2) {
      const Point p = view.toOutput(x + op.points[k], y + op.points[k + 1]);
      x0 = std::min(x0, p.x);
      y0 = std::min(y0, p.y);
      x1 = std::max(x1, p.x);
      y1 = std::max(y1, p.y);
    }
    // The half width includes the fringe, and a mitre can reach kMiterLimit times that. Thickness
    // 2 at scale 1 with margin 1 gives 4 * 3 / 2 + 1 = 7 pixels.
    const float out = kMiterLimit * (op.thickness * s + margin) / 2 + margin;
    return pixelsAround(x0 - out, y0 - out, x1 + out, y1 + out);
  }
  // A closed shape's outline lies inside its bounds, unless it is thicker than the shape.
  const float out = op.thickness * s + margin;
  if (op.kind == DrawOp::Kind::Circle) {
    // For a circle the op's point is its centre, not its top left corner.
    const float r = op.radius * s + out;
    return pixelsAround(o.x - r, o.y - r, o.x + r, o.y + r);
  }
  const float w = op.w * s, h = op.h * s;
  return pixelsAround(o.x - out, o.y - out, o.x + w + out, o.y + h + out);
}

PixelRect shapeInside(const DrawOp& op, float x, float y, const ViewTransform& view, float margin) {
  if (op.thickness > 0) return {};
  const float s = view.scale;
  const Point o = view.toOutput(x + op.x, y + op.y);
  const float w = op.w * s, h = op.h * s;
  constexpr float half = std::numbers::sqrt2_v<float> / 2;
  // A curve's inscribed rectangle: its corners on the curve, at 45 degrees.
  switch (op.kind) {
    case DrawOp::Kind::Rect:
      return pixelsInside(o.x + margin, o.y + margin, o.x + w - margin, o.y + h - margin);
    case DrawOp::Kind::RoundRect: {
      // At 45 degrees a corner's arc lies about 0.293 radii in from both sides: radius 10 with
      // margin 1 insets by about 3.93. The radius is first capped at half the shorter side.
      const float in = std::min({op.radius * s, w / 2, h / 2}) * (1 - half) + margin;
      return pixelsInside(o.x + in, o.y + in, o.x + w - in, o.y + h - in);
    }
    case DrawOp::Kind::Circle: {
      // A margin larger than the inscribed half side makes r negative; the edges then cross and
      // pixelsInside returns empty.
      const float r = op.radius * s * half - margin;
      return pixelsInside(o.x - r, o.y - r, o.x + r, o.y + r);
    }
    case DrawOp::Kind::Ellipse: {
      const float rx = w / 2 * half - margin, ry = h / 2 * half - margin;
      return pixelsInside(o.x + w / 2 - rx, o.y + h / 2 - ry, o.x + w / 2 + rx, o.y + h / 2 + ry);
    }
    default:
      return {};
  }
}

HiddenPrimitives::Verdict HiddenPrimitives::look(const PixelRect& reach, const PixelRect& opaque) {
  if (reach.empty()) return {true, {}};
  Verdict verdict;
  long long most = 0;
  for (const PixelRect& c : covers_) {
    if (contains(c, reach)) return {true, {}};
    const long long over = area(intersection(c, reach));
    // Starting from zero with a strict comparison leaves the cover empty when nothing overlaps.
    if (over > most) {
      most = over;
      verdict.cover = c;
    }
  }
  if (opaque.empty()) return verdict;
  if (covers_.size() < kMostCovers) {
    covers_.push_back(opaque);
  } else {
    auto smallest = std::min_element(covers_.begin(), covers_.end(),
                                     [](auto& a, auto& b) { return area(a) < area(b); });
    // Dropping a smaller cover can only cause extra drawing, never a missing primitive.
    if (area(*smallest) < area(opaque)) *smallest = opaque;
  }
  return verdict;
}

}  // namespace sea
