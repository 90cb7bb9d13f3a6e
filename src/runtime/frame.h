#pragma once

#include <deque>
#include <unordered_map>
#include <vector>

#include "runtime/draw_list.h"

namespace sea {

class Node;
class Scene;
class ShownTexts;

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

// The smallest hit area a button gets where its neighbours leave room: 44 CSS px, a fingertip,
// on a phone 390 CSS px wide.
inline constexpr float kMinTarget = 122;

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

// A button that a press at its centre reaches, with the box it is drawn in on the canvas and
// the larger box a press reaches it in.
struct Button {
  Node* node;
  float x, y, w, h;
  ClipRect hit{x, y, x + w, y + h};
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

// Where each draw list draws, relative to its origin, found once per list: the lists of a
// scene stay put while it runs, so a runtime keeps one of these for as long as its scene lives.
class DrawBounds {
 public:
  struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
  };
  const Box& of(const DrawList& list);

 private:
  std::unordered_map<const DrawList*, Box> known_;
};

// What is drawn under an opaque cover of the whole canvas: left out of what the frame shows,
// or kept, for a picture of everything that may show once the cover goes.
enum class Covered { LeftOut, Kept };

// The frame the scene shows now; with `markHotspots`, every hotspot marked over it. Colours are
// as they can be seen: an opacity above 1 is 1. Texts are shown as `texts` gives them (as the
// scene wrote them when null).
FrameDrawData resolveFrame(const Scene& scene, bool markHotspots = false,
                           Covered covered = Covered::LeftOut, DrawBounds* bounds = nullptr,
                           ShownTexts* texts = nullptr);

// Draws the keyboard's focus ring around a button, over everything else.
void markFocus(FrameDrawData& frame, const Button& button);

// A shown object (it and every ancestor shown) with its top-left corner on the canvas and the
// box its clipping ancestors leave it.
struct Placed {
  Node* node;
  float x, y;
  ClipRect clip;
};

// Every shown object, in draw order, placed in one walk from the roots down.
std::vector<Placed> shownObjects(const Scene& scene);

// Every button that a press at its centre would press now.
std::vector<Button> buttonsOf(const Scene& scene);

// The box an object may draw and be pressed in: the inside of every ancestor that clips its
// children (unbounded when none does).
ClipRect clipOf(const Node& node);

// The topmost shown pressable object at a canvas point, if any.
Node* hitTest(const Scene& scene, float x, float y);

}  // namespace sea
