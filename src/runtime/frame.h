#pragma once

#include <deque>
#include <vector>

#include "runtime/draw_list.h"

namespace sea {

class Node;
class Scene;

// The logical canvas is portrait, 1080 x 1920.
inline constexpr float kCanvasWidth = 1080, kCanvasHeight = 1920;

// A box in canvas coordinates: x0 <= x < x1, y0 <= y < y1.
struct ClipRect {
  float x0, y0, x1, y1;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  bool contains(float x, float y) const { return x >= x0 && y >= y0 && x < x1 && y < y1; }
  ClipRect intersect(const ClipRect& o) const;
  friend bool operator==(const ClipRect&, const ClipRect&) = default;
};

inline constexpr ClipRect kWholeCanvas{0, 0, kCanvasWidth, kCanvasHeight};

// One primitive of a frame, ready to draw: `op` in the coordinates of its object, whose top-left
// corner is at (x, y) on the canvas, its colour multiplied by `tint` (whose alpha is the
// object's opacity), drawn only inside `clip`.
struct FramePrimitive {
  const DrawOp* op;
  float x, y;
  Color tint;
  ClipRect clip;
  // The op was made for this frame (a label's text, a slider, a hotspot mark) and lives in the
  // frame: compare it by value, not by address.
  bool transient = false;
};

// A button that a press at its centre reaches, with its box on the canvas.
struct Button {
  Node* node;
  float x, y, w, h;
};

// Everything one frame shows, resolved once from the scene: the primitives to draw, in order,
// with everything hidden, clipped away or covered left out; and the buttons a press can reach.
// Back-ends only read it. It points into the scene and is good until the scene changes.
struct FrameDrawData {
  FrameDrawData() = default;
  FrameDrawData(const FrameDrawData&) = delete;
  FrameDrawData& operator=(const FrameDrawData&) = delete;
  FrameDrawData(FrameDrawData&&) = default;
  FrameDrawData& operator=(FrameDrawData&&) = default;

  std::vector<FramePrimitive> primitives;
  std::vector<Button> hotspots;
  std::deque<DrawOp> transientOps;  // what transient primitives point to
};

// The frame the scene shows now; with `markHotspots`, every hotspot marked over it.
FrameDrawData resolveFrame(const Scene& scene, bool markHotspots = false);

// The box an object may draw and be pressed in: the inside of every ancestor that clips its
// children (unbounded when none does).
ClipRect clipOf(const Node& node);

// The topmost shown pressable object at a canvas point, if any.
Node* hitTest(const Scene& scene, float x, float y);

}  // namespace sea
