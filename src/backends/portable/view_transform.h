#pragma once

#include <algorithm>
#include <optional>

#include "backends/portable/geometry.h"
#include "runtime/frame.h"

namespace sea {

// How the canvas sits in an output of some pixel size: scaled to fit whole, centred, with bars
// on the two sides that are left over.
struct ViewTransform {
  float scale = 1, offsetX = 0, offsetY = 0;
  float canvasWidth = kCanvasWidth, canvasHeight = kCanvasHeight;

  static ViewTransform fit(int outputWidth, int outputHeight, float canvasWidth = kCanvasWidth,
                           float canvasHeight = kCanvasHeight) {
    ViewTransform t;
    t.canvasWidth = canvasWidth;
    t.canvasHeight = canvasHeight;
    t.scale = std::min(static_cast<float>(outputWidth) / canvasWidth,
                       static_cast<float>(outputHeight) / canvasHeight);
    t.offsetX = (static_cast<float>(outputWidth) - canvasWidth * t.scale) / 2;
    t.offsetY = (static_cast<float>(outputHeight) - canvasHeight * t.scale) / 2;
    return t;
  }

  Point toOutput(float x, float y) const { return {offsetX + x * scale, offsetY + y * scale}; }

  // The canvas point under an output pixel; none in the bars. Rounding in the fit is forgiven
  // at the canvas's edges.
  std::optional<Point> toCanvas(float px, float py) const {
    if (scale <= 0) return std::nullopt;
    constexpr float slack = 0.01f;
    Point c{(px - offsetX) / scale, (py - offsetY) / scale};
    if (c.x < -slack || c.y < -slack || c.x >= canvasWidth || c.y >= canvasHeight)
      return std::nullopt;
    return Point{std::max(c.x, 0.0f), std::max(c.y, 0.0f)};
  }
};

}  // namespace sea
