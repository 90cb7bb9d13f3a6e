#include "runtime/frame.h"

#include <algorithm>
#include <limits>

#include "runtime/scene.h"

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

// A box in an object's own coordinates; an empty one is no box at all.
struct Bounds {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
};

Bounds unite(const Bounds& a, const Bounds& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Where a draw list draws, relative to its origin.
Bounds boundsOf(const DrawList& list) {
  Bounds b;
  bool first = true;
  auto add = [&](float x0, float y0, float x1, float y1) {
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

// A label's text, top-aligned inside its padding and broken to the width left.
DrawOp labelText(const Node& node) {
  const LabelDef& def = node.label()->def();
  DrawOp op;
  op.kind = DrawOp::Kind::Text;
  op.top = true;
  op.color = def.color;
  op.x = op.y = def.padding;
  op.w = node.def().w - 2 * def.padding;
  op.h = node.def().h - 2 * def.padding;
  op.text = node.label()->text();
  op.size = def.size;
  op.align = def.align;
  return op;
}

// A slider: its track, the part of it up to the value, and the knob with its rim.
std::vector<DrawOp> sliderOps(const Node& node) {
  const ObjectDef& def = node.def();
  const SliderDef& slider = *def.slider;
  float f = std::clamp((node.sliderValue() - slider.min) / (slider.max - slider.min), 0.0f, 1.0f);
  float trackH = def.h * 0.22f, knobR = def.h * 0.34f;
  float trackY = (def.h - trackH) / 2;
  using K = DrawOp::Kind;
  return {shape(K::RoundRect, kTrack, 0, trackY, def.w, trackH, trackH / 2),
          shape(K::RoundRect, kTrackFilled, 0, trackY, def.w * f, trackH, trackH / 2),
          shape(K::Circle, kKnob, def.w * f, def.h / 2, 0, 0, knobR),
          shape(K::Circle, kKnobRim, def.w * f, def.h / 2, 0, 0, knobR, kSliderRim)};
}

const DrawList* pictureDraw(const Node& node) {
  const Picture* picture = node.picture();
  return picture ? &static_cast<const PictureResource*>(picture)->draw : nullptr;
}

// Where drawing may start: the last visible object whose first primitive fills the whole canvas
// opaquely, with no clipping ancestor cutting it down, hides everything drawn before it.
std::size_t firstUncovered(const std::vector<Node*>& order) {
  for (std::size_t k = order.size(); k-- > 0;) {
    const Node& n = *order[k];
    if (n.def().draw.empty() || !n.isVisible() || n.color().a < 1) continue;
    const DrawOp& first = n.def().draw.front();
    auto [x, y] = n.absolutePosition();
    bool covers = first.kind == DrawOp::Kind::Rect && first.thickness == 0 && first.color.a >= 1 &&
                  x + first.x <= 0 && y + first.y <= 0 && x + first.x + first.w >= kCanvasWidth &&
                  y + first.y + first.h >= kCanvasHeight;
    if (!covers) continue;
    ClipRect clip = clipOf(n).intersect(kWholeCanvas);
    if (clip == kWholeCanvas) return k;
  }
  return 0;
}

class FrameBuilder {
 public:
  explicit FrameBuilder(FrameDrawData& frame) : frame_(frame) {}

  void addObject(const Node& node) {
    ClipRect clip = clipOf(node).intersect(kWholeCanvas);
    if (clip.empty()) return;
    auto [x, y] = node.absolutePosition();
    const ObjectDef& def = node.def();
    const DrawList* picture = pictureDraw(node);
    Bounds content = boundsOf(def.draw);
    if (picture) content = unite(content, boundsOf(*picture));
    if (node.label() || def.slider) content = unite(content, {0, 0, def.w, def.h});
    ClipRect drawn{x + content.x0, y + content.y0, x + content.x1, y + content.y1};
    if (drawn.intersect(clip).empty()) return;

    Placement at{x, y, node.color(), clip};
    for (const DrawOp& op : def.draw)
      add(op, at);
    if (picture) {
      for (const DrawOp& op : *picture)
        add(op, at);
    }
    if (node.label() && !node.label()->text().empty()) addTransient(labelText(node), at);
    if (def.slider) {
      for (DrawOp& op : sliderOps(node))
        addTransient(std::move(op), at);
    }
  }

  void markHotspots() {
    for (const Button& b : frame_.hotspots) {
      Placement at{0, 0, {}, kWholeCanvas};
      addTransient(shape(DrawOp::Kind::Rect, kHotspotFill, b.x, b.y, b.w, b.h, 0), at);
      addTransient(shape(DrawOp::Kind::Rect, kHotspot, b.x, b.y, b.w, b.h, 0, kHotspotLine), at);
    }
  }

 private:
  struct Placement {
    float x, y;
    Color tint;
    ClipRect clip;
  };

  void add(const DrawOp& op, const Placement& at, bool transient = false) {
    frame_.primitives.push_back({&op, at.x, at.y, at.tint, at.clip, transient});
  }
  void addTransient(DrawOp op, const Placement& at) {
    add(frame_.transientOps.emplace_back(std::move(op)), at, true);
  }

  FrameDrawData& frame_;
};

// A shown object that takes presses, with the boxes a press must fall in.
struct Pressable {
  Node* node;
  ClipRect box, clip;
  bool reaches(float x, float y) const { return box.contains(x, y) && clip.contains(x, y); }
};

// Every shown object that takes presses, in draw order.
std::vector<Pressable> shownPressables(const Scene& scene) {
  std::vector<Pressable> out;
  for (Node* n : scene.drawOrder()) {
    if (!n->isPressable() || !n->isVisible()) continue;
    auto [x, y] = n->absolutePosition();
    out.push_back({n, {x, y, x + n->def().w, y + n->def().h}, clipOf(*n)});
  }
  return out;
}

Node* topmostAt(const std::vector<Pressable>& pressables, float x, float y) {
  for (auto it = pressables.rbegin(); it != pressables.rend(); ++it) {
    if (it->reaches(x, y)) return it->node;
  }
  return nullptr;
}

// Every button that a press at its centre would reach.
std::vector<Button> pressableButtons(const Scene& scene) {
  std::vector<Pressable> pressables = shownPressables(scene);
  std::vector<Button> out;
  for (const Pressable& p : pressables) {
    Node* n = p.node;
    if (n->calls().empty() && !n->sliderCall()) continue;
    float x = p.box.x0, y = p.box.y0, w = n->def().w, h = n->def().h;
    if (topmostAt(pressables, x + w / 2, y + h / 2) == n) out.push_back({n, x, y, w, h});
  }
  return out;
}

}  // namespace

ClipRect ClipRect::intersect(const ClipRect& o) const {
  return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

ClipRect clipOf(const Node& node) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  ClipRect box{-inf, -inf, inf, inf};
  for (const Node* n = node.parent(); n; n = n->parent()) {
    if (!n->def().clipsChildren) continue;
    auto [x, y] = n->absolutePosition();
    box = box.intersect({x, y, x + n->def().w, y + n->def().h});
  }
  return box;
}

Node* hitTest(const Scene& scene, float x, float y) {
  return topmostAt(shownPressables(scene), x, y);
}

FrameDrawData resolveFrame(const Scene& scene, bool markHotspots) {
  FrameDrawData frame;
  FrameBuilder builder(frame);
  const auto& order = scene.drawOrder();
  for (std::size_t k = firstUncovered(order); k < order.size(); ++k) {
    if (order[k]->isVisible()) builder.addObject(*order[k]);
  }
  frame.hotspots = pressableButtons(scene);
  if (markHotspots) builder.markHotspots();
  return frame;
}

}  // namespace sea
