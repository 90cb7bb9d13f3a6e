#include "runtime/frame.h"

#include <algorithm>
#include <limits>

#include "runtime/scene.h"
#include "runtime/shown_texts.h"

namespace sea {
namespace {

// What the slider and the hotspot marks are drawn in.
constexpr Color kTrack{0.79f, 0.84f, 0.87f, 1};
constexpr Color kTrackFilled{0.18f, 0.56f, 0.75f, 1};
constexpr Color kKnob{1, 1, 1, 1};
constexpr Color kKnobRim{0.04f, 0.24f, 0.36f, 1};
constexpr Color kHotspot{1, 0.83f, 0, 1};
constexpr Color kHotspotFill{1, 0.83f, 0, 0.22f};
constexpr float kHotspotLine = 6;
constexpr float kSliderRim = 5;
// The focus ring: a bright line inside a dark one, so that it shows on any picture.
constexpr Color kFocusRing{1, 0.83f, 0, 1};
constexpr Color kFocusShadow{0.02f, 0.08f, 0.14f, 1};
constexpr float kFocusLine = 8, kFocusGap = 10;

using Bounds = DrawBounds::Box;

Bounds unite(const Bounds& a, const Bounds& b) {
  // An empty box is passed over, not merged: {0, 0, 0, 0} with {50, 50, 60, 60} must give the
  // second box, not one stretched to the origin.
  if (a.empty()) return b;
  if (b.empty()) return a;
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Where a draw list draws, relative to its origin.
Bounds boundsOf(const DrawList& list) {
  Bounds b;
  bool first = true;
  auto add = [&](float x0, float y0, float x1, float y1) {
    // The first box replaces the zero default; merging with it would pull the origin into every
    // result.
    b = first ? Bounds{x0, y0, x1, y1}
              : Bounds{std::min(b.x0, x0), std::min(b.y0, y0), std::max(b.x1, x1),
                       std::max(b.y1, y1)};
    first = false;
  };
  for (const DrawOp& op : list) {
    if (op.kind == DrawOp::Kind::Circle) {
      add(op.x - op.radius, op.y - op.radius, op.x + op.radius, op.y + op.radius);
    } else if (op.kind == DrawOp::Kind::Polygon || op.kind == DrawOp::Kind::Line) {
      for (std::size_t k = 0; k + 1 < op.points.size(); k += 2) {
        // Points are a flat run of x, y pairs, each widened by the full thickness on all sides: a
        // point at (10, 10) with thickness 4 spans 6 to 14.
        float px = op.points[k], py = op.points[k + 1], t = op.thickness;
        add(px - t, py - t, px + t, py + t);
      }
    } else {
      add(op.x, op.y, op.x + op.w, op.y + op.h);
    }
  }
  return b;
}

DrawOp shape(DrawOp::Kind kind, Color color, float x, float y, float w, float h, float radius,
             float thickness = 0) {
  DrawOp op;
  op.kind = kind;
  op.color = color;
  op.x = x;
  op.y = y;
  op.w = w;
  op.h = h;
  op.radius = radius;
  op.thickness = thickness;
  return op;
}

// A label's text, top-aligned inside its padding and broken to the width left, in the language
// it is read in and no smaller than the player's text size.
DrawOp labelText(const Node& node, const ShownTexts* texts, float minimumSize) {
  const LabelDef& def = node.label()->def();
  DrawOp op;
  op.kind = DrawOp::Kind::Text;
  op.top = true;
  op.color = def.color;
  op.x = op.y = def.padding;
  op.w = node.def().w - 2 * def.padding;
  op.h = node.def().h - 2 * def.padding;
  op.text = node.label()->text();
  if (texts) {
    op.language = texts->translation().languageOf(op.text);
    op.text = texts->translation()(op.text);
  }
  op.size = std::max(def.size, minimumSize);
  op.align = def.align;
  return op;
}

// A slider: its track, the part of it up to the value, and the knob with its rim.
std::vector<DrawOp> sliderOps(const Node& node) {
  const ObjectDef& def = node.def();
  const SliderDef& slider = *def.slider;
  // The value as a fraction of the range: 15 between 10 and 20 gives 0.5. The clamp keeps the
  // knob's centre on the track when the value lies outside the range.
  float f = std::clamp((node.sliderValue() - slider.min) / (slider.max - slider.min), 0.0f, 1.0f);
  // With a height of 100 the track is 22 high and starts at y = 39, and the knob has radius 34
  // around y = 50.
  float trackH = def.h * 0.22f, knobR = def.h * 0.34f;
  float trackY = (def.h - trackH) / 2;
  using K = DrawOp::Kind;
  return {shape(K::RoundRect, kTrack, 0, trackY, def.w, trackH, trackH / 2),
          shape(K::RoundRect, kTrackFilled, 0, trackY, def.w * f, trackH, trackH / 2),
          shape(K::Circle, kKnob, def.w * f, def.h / 2, 0, 0, knobR),
          shape(K::Circle, kKnobRim, def.w * f, def.h / 2, 0, 0, knobR, kSliderRim)};
}

// The cast is unchecked, so every picture a node holds must be a PictureResource. Null when the
// node has none.
const DrawList* pictureDraw(const Node& node) {
  const Picture* picture = node.picture();
  return picture ? &static_cast<const PictureResource*>(picture)->draw : nullptr;
}

// Where drawing may start: the last object whose first primitive fills the whole canvas
// opaquely, with no clipping ancestor cutting it down, hides everything drawn before it.
std::size_t firstUncovered(const std::vector<Placed>& shown) {
  // From the top down, so the first cover found is the one that hides the most.
  for (std::size_t k = shown.size(); k-- > 0;) {
    const Placed& p = shown[k];
    const Node& n = *p.node;
    if (n.def().draw.empty() || n.color().a < 1) continue;
    const DrawOp& first = n.def().draw.front();
    // Thickness 0 means a filled rectangle; an outline would leave its middle open. Testing just
    // the first primitive is enough, because the covering object itself is still drawn whole.
    bool covers = first.kind == DrawOp::Kind::Rect && first.thickness == 0 && first.color.a >= 1 &&
                  p.x + first.x <= 0 && p.y + first.y <= 0 &&
                  p.x + first.x + first.w >= kCanvasWidth &&
                  p.y + first.y + first.h >= kCanvasHeight;
    // An unbounded clip cut to the canvas equals the canvas, so objects without clipping ancestors
    // pass too.
    if (covers && p.clip.intersect(kWholeCanvas) == kWholeCanvas) return k;
  }
  // No cover: drawing starts with the first object.
  return 0;
}

// A colour as it can be seen: each channel from 0 to 1 (an opacity above 1 is opaque).
Color seen(Color c) {
  return {std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f),
          std::clamp(c.a, 0.0f, 1.0f)};
}

class FrameBuilder {
 public:
  FrameBuilder(FrameDrawData& frame, DrawBounds* bounds, ShownTexts* texts, float minimumTextSize)
      : frame_(frame), bounds_(bounds), texts_(texts), minimumTextSize_(minimumTextSize) {}

  void addObject(const Placed& placed) {
    const Node& node = *placed.node;
    ClipRect clip = placed.clip.intersect(kWholeCanvas);
    if (clip.empty()) return;
    float x = placed.x, y = placed.y;
    const ObjectDef& def = node.def();
    const DrawList* picture = pictureDraw(node);
    Bounds content = extent(def.draw);
    if (picture) content = unite(content, extent(*picture));
    if (node.label() || def.slider) content = unite(content, {0, 0, def.w, def.h});
    ClipRect drawn{x + content.x0, y + content.y0, x + content.x1, y + content.y1};
    if (drawn.intersect(clip).empty()) return;

    Placement at{x, y, seen(node.color()), clip};
    // Fully transparent (a cover's veil at rest, a fade not begun): nothing to draw.
    if (at.tint.a <= 0) return;
    for (const DrawOp& op : def.draw) {
      const DrawOp& read = shown(op);
      if (def.bodyText && read.kind == DrawOp::Kind::Text && read.size < minimumTextSize_) {
        DrawOp larger = read;
        larger.size = minimumTextSize_;
        addTransient(std::move(larger), at);
      } else {
        add(read, at);
      }
    }
    if (picture) {
      for (const DrawOp& op : *picture)
        add(shown(op), at);
    }
    if (node.label() && !node.label()->text().empty())
      addTransient(labelText(node, texts_, minimumTextSize_), at);
    if (def.slider) {
      for (DrawOp& op : sliderOps(node))
        addTransient(std::move(op), at);
    }
  }

  void markHotspots() {
    for (const Button& b : frame_.hotspots) {
      Placement at{0, 0, {}, kWholeCanvas};
      float w = b.hit.x1 - b.hit.x0, h = b.hit.y1 - b.hit.y0;
      addTransient(shape(DrawOp::Kind::Rect, kHotspotFill, b.hit.x0, b.hit.y0, w, h, 0), at);
      addTransient(shape(DrawOp::Kind::Rect, kHotspot, b.hit.x0, b.hit.y0, w, h, 0, kHotspotLine),
                   at);
    }
  }

 private:
  struct Placement {
    float x, y;
    Color tint;
    ClipRect clip;
  };

  void add(const DrawOp& op, const Placement& at, bool transient = false) {
    // Only the address of `op` is kept, so it must outlive the frame; an op built on the spot has
    // to go through addTransient.
    frame_.primitives.push_back({&op, at.x, at.y, at.tint, at.clip, transient});
  }
  void addTransient(DrawOp op, const Placement& at) {
    // transientOps is a deque because appending to it leaves earlier elements in place; in a
    // vector, growth would break the pointers already handed out.
    add(frame_.transientOps.emplace_back(std::move(op)), at, true);
  }

  Bounds extent(const DrawList& list) { return bounds_ ? bounds_->of(list) : boundsOf(list); }
  const DrawOp& shown(const DrawOp& op) { return texts_ ? texts_->of(op) : op; }

  FrameDrawData& frame_;
  DrawBounds* bounds_;
  ShownTexts* texts_;
  float minimumTextSize_;
};

// A shown object that takes presses: the box it is drawn in, the box a press must fall in
// (its drawing, or more for a button too small to hit) and what its ancestors clip it to.
struct Pressable {
  Node* node;
  ClipRect box, clip;
  ClipRect hit = box;
  bool reaches(float x, float y) const { return hit.contains(x, y) && clip.contains(x, y); }
};

// Every shown object that takes presses somewhere (its box is not clipped away), in draw order.
std::vector<Pressable> shownPressables(const std::vector<Placed>& shown) {
  std::vector<Pressable> out;
  for (const Placed& p : shown) {
    if (!p.node->isPressable()) continue;
    const ObjectDef& def = p.node->def();
    ClipRect box{p.x, p.y, p.x + def.w, p.y + def.h};
    Pressable pressable{p.node, box, p.clip, box};
    if (!pressable.box.intersect(pressable.clip).empty()) out.push_back(pressable);
  }
  return out;
}

// The topmost of `pressables` at a point, looking no lower than `lowest`.
const Pressable* topmostAt(const std::vector<Pressable>& pressables, float x, float y,
                           std::size_t lowest = 0) {
  // Draw order backwards is topmost first. The test comes before the decrement, so with 3 entries
  // and `lowest` 1 it visits 2, then 1.
  for (std::size_t k = pressables.size(); k-- > lowest;) {
    if (pressables[k].reaches(x, y)) return &pressables[k];
  }
  return nullptr;
}

bool isButton(const Node& n) {
  return !n.calls().empty() || n.sliderCall();
}

// The buttons that a press at their centre reaches: only what is drawn above a button can take
// its press. Indices into `pressables`, in draw order.
std::vector<std::size_t> reachableButtons(const std::vector<Pressable>& pressables) {
  std::vector<std::size_t> out;
  for (std::size_t k = 0; k < pressables.size(); ++k) {
    const Pressable& p = pressables[k];
    if (!isButton(*p.node)) continue;
    float cx = (p.box.x0 + p.box.x1) / 2, cy = (p.box.y0 + p.box.y1) / 2;
    if (topmostAt(pressables, cx, cy, k) == &p) out.push_back(k);
  }
  return out;
}

// One side of a box grown to `size` about its centre, moved back inside [lo, hi) when it
// crosses one end, and never smaller than the drawing.
void growSpan(float& a, float& b, float lo, float hi) {
  float size = std::max(b - a, kMinTarget);
  float from = (a + b) / 2 - size / 2, to = from + size;
  if (from < lo) to = std::min(hi, to + (lo - from)), from = lo;
  if (to > hi) from = std::max(lo, from - (to - hi)), to = hi;
  a = std::min(a, from);
  b = std::max(b, to);
}

bool overlap(const ClipRect& a, const ClipRect& b) {
  return !a.intersect(b).empty();
}

// Grows the hit area of every reachable button smaller than a fingertip beyond its drawing,
// inside what clips it, never over a neighbour's drawing: where two small buttons' grown areas
// would meet, they split the gap between their drawings at its middle; beside a neighbour
// already a fingertip across, a small button may take the whole gap. A button drawn over
// another one (a small control on a larger one) keeps its drawing as its hit area.
void growHitAreas(std::vector<Pressable>& pressables, const std::vector<std::size_t>& buttons) {
  for (std::size_t k : buttons) {
    Pressable& p = pressables[k];
    ClipRect limit = p.clip.intersect(kWholeCanvas);
    growSpan(p.hit.x0, p.hit.x1, limit.x0, limit.x1);
    growSpan(p.hit.y0, p.hit.y1, limit.y0, limit.y1);
    p.hit = p.hit.intersect(limit);
  }
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    for (std::size_t j = 0; j < buttons.size(); ++j) {
      if (i == j) continue;
      Pressable& a = pressables[buttons[i]];
      const Pressable& b = pressables[buttons[j]];
      if (overlap(a.box, b.box)) {
        if (buttons[i] > buttons[j]) a.hit = a.box;
        continue;
      }
      if (!overlap(a.hit, b.hit) && !overlap(a.hit, b.box)) continue;
      float gapX = std::max(b.box.x0 - a.box.x1, a.box.x0 - b.box.x1);
      float gapY = std::max(b.box.y0 - a.box.y1, a.box.y0 - b.box.y1);
      // Along the axis that parts them, a neighbour already a fingertip across needs none of the
      // gap: the smaller one may take all of it, up to the neighbour's drawing.
      if (gapX >= gapY) {
        bool share = b.box.x1 - b.box.x0 < kMinTarget;
        if (b.box.x0 >= a.box.x1) {
          a.hit.x1 = std::min(a.hit.x1, share ? (a.box.x1 + b.box.x0) / 2 : b.box.x0);
        } else {
          a.hit.x0 = std::max(a.hit.x0, share ? (b.box.x1 + a.box.x0) / 2 : b.box.x1);
        }
      } else {
        bool share = b.box.y1 - b.box.y0 < kMinTarget;
        if (b.box.y0 >= a.box.y1) {
          a.hit.y1 = std::min(a.hit.y1, share ? (a.box.y1 + b.box.y0) / 2 : b.box.y0);
        } else {
          a.hit.y0 = std::max(a.hit.y0, share ? (b.box.y1 + a.box.y0) / 2 : b.box.y1);
        }
      }
    }
  }
}

// What takes presses now, with the hit areas of the buttons grown; `buttons` gets the
// reachable ones.
std::vector<Pressable> pressablesWithHitAreas(const std::vector<Placed>& shown,
                                              std::vector<std::size_t>& buttons) {
  std::vector<Pressable> pressables = shownPressables(shown);
  buttons = reachableButtons(pressables);
  growHitAreas(pressables, buttons);
  return pressables;
}

std::vector<Button> pressableButtons(const std::vector<Placed>& shown) {
  std::vector<std::size_t> reachable;
  std::vector<Pressable> pressables = pressablesWithHitAreas(shown, reachable);
  std::vector<Button> out;
  for (std::size_t k : reachable) {
    const Pressable& p = pressables[k];
    out.push_back(
        {p.node, p.box.x0, p.box.y0, p.node->def().w, p.node->def().h, p.hit.intersect(p.clip)});
  }
  return out;
}

}  // namespace

ClipRect ClipRect::intersect(const ClipRect& o) const {
  // Boxes that do not meet need no special case: 0 to 10 with 20 to 30 gives 20 to 10, which
  // empty() reports.
  return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

ClipRect clipOf(const Node& node) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  ClipRect box{-inf, -inf, inf, inf};
  // Starts at the parent: a node's own clipsChildren cuts its children, not itself.
  for (const Node* n = node.parent(); n; n = n->parent()) {
    if (!n->def().clipsChildren) continue;
    auto [x, y] = n->absolutePosition();
    box = box.intersect({x, y, x + n->def().w, y + n->def().h});
  }
  return box;
}

std::vector<Placed> shownObjects(const Scene& scene) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  struct Pending {
    Node* node;
    float parentX, parentY;
    ClipRect clip;
  };
  const auto& order = scene.drawOrder();
  std::vector<Placed> out;
  std::vector<Pending> pending;
  out.reserve(order.size());
  pending.reserve(order.size());
  // Roots in reverse, so that the first comes off the stack first: the draw order is the walk of
  // the tree, each parent before its children.
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    // Only roots are pushed here; other nodes are reached through their parents, which supply
    // their position and clip.
    if (!(*it)->parent()) pending.push_back({*it, 0, 0, {-inf, -inf, inf, inf}});
  }
  while (!pending.empty()) {
    Pending at = pending.back();
    pending.pop_back();
    Node& n = *at.node;
    // Skipping a hidden node also skips its whole subtree, since its children are never pushed.
    if (!n.isShown()) continue;
    Vec3 local = n.localPosition();
    // Positions add up on the way down, animation offsets included, so children move with an
    // animated parent. A parent at (100, 50), a child at (10, 20) and an offset of (5, 0) on the
    // child give (115, 70).
    float x = at.parentX + local.x, y = at.parentY + local.y;
    for (const Animation* a : n.animations()) {
      auto [dx, dy] = a->offset();
      x += dx;
      y += dy;
    }
    // The object keeps the clip it inherited; `inner`, narrowed by its own box if it clips, goes
    // to its children.
    out.push_back({&n, x, y, at.clip});
    ClipRect inner =
        n.def().clipsChildren ? at.clip.intersect({x, y, x + n.def().w, y + n.def().h}) : at.clip;
    const auto& children = n.children();
    for (auto child = children.rbegin(); child != children.rend(); ++child)
      pending.push_back({*child, x, y, inner});
  }
  return out;
}

Node* hitTest(const Scene& scene, float x, float y) {
  std::vector<std::size_t> buttons;
  auto pressables = pressablesWithHitAreas(shownObjects(scene), buttons);
  const Pressable* top = topmostAt(pressables, x, y);
  return top ? top->node : nullptr;
}

std::vector<Button> buttonsOf(const Scene& scene) {
  return pressableButtons(shownObjects(scene));
}

const DrawBounds::Box& DrawBounds::of(const DrawList& list) {
  // The key is the list's address, so a list changed in place would keep its old box. References
  // to map values survive later insertions, so the returned one stays good.
  auto [it, added] = known_.try_emplace(&list);
  if (added) it->second = boundsOf(list);
  return it->second;
}

FrameDrawData resolveFrame(const Scene& scene, bool markHotspots, Covered covered,
                           DrawBounds* bounds, ShownTexts* texts) {
  FrameDrawData frame;
  FrameBuilder builder(frame, bounds, texts, scene.minimumTextSize());
  std::vector<Placed> shown = shownObjects(scene);
  std::size_t first = covered == Covered::LeftOut ? firstUncovered(shown) : 0;
  for (std::size_t k = first; k < shown.size(); ++k)
    builder.addObject(shown[k]);
  frame.hotspots = pressableButtons(shown);
  if (markHotspots) builder.markHotspots();
  return frame;
}

void markFocus(FrameDrawData& frame, const Button& b) {
  auto ring = [&](Color color, float out, float thickness) {
    DrawOp op = shape(DrawOp::Kind::RoundRect, color, b.x - out, b.y - out, b.w + 2 * out,
                      b.h + 2 * out, 18, thickness);
    frame.primitives.push_back(
        {&frame.transientOps.emplace_back(std::move(op)), 0, 0, {1, 1, 1, 1}, kWholeCanvas, true});
  };
  ring(kFocusShadow, kFocusGap + kFocusLine, kFocusLine * 2);
  ring(kFocusRing, kFocusGap, kFocusLine);
}

}  // namespace sea
