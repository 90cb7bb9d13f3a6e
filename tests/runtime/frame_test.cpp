/*
 * Checks what the runtime hands over for one frame, the primitives to draw and the hotspots to
 * press, without a renderer. Each test loads the same small scene afresh, changes a few nodes,
 * asks for the draw data again and compares. Primitives point at draw ops, so the tests tell by
 * address which object a primitive came from. Label text, slider parts and hotspot marks have no
 * op in the scene's draw lists and are recognised by their transient mark instead.
 */
#include "runtime/frame.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "runtime/runtime.h"
#include "runtime/scene.h"
#include "support/probe.h"
#include "support/running_scene.h"

namespace sea {
namespace {

using test::Probe;

// A ground, a view area that clips its panel, a label, a slider and two covers: one opaque, one
// translucent. Nothing here needs a renderer.
const char* const kScene = R"({
  "scene": "Frame",
  "sounds": [{"name": "click", "frequency": 800, "duration": 0.1}],
  "pictures": [{"name": "dot", "draw": [{"circle": [5, 5, 5]}]}],
  "objects": [
    {"name": "Root", "rect": [0, 0, 1080, 1920], "draw": [{"rect": [0, 0, 1080, 1920], "color": "#303030"}]},
    {"name": "View", "parent": "Root", "rect": [0, 120, 1080, 1440], "clip": true},
    {"name": "Panel", "parent": "View", "rect": [-1080, -40, 3240, 1600]},
    {"name": "Wall", "parent": "Panel", "rect": [1080, 0, 1080, 200], "color": "#ff000080", "picture": "dot",
     "draw": [{"rect": [0, 0, 1080, 200], "color": "#ffffff"}]},
    {"name": "Beyond", "parent": "Panel", "rect": [0, 40, 1080, 1440], "draw": [{"rect": [0, 0, 1080, 1440]}]},
    {"name": "Go", "parent": "Panel", "rect": [1180, 140, 200, 100], "calls": ["First.PushButtonA"],
     "draw": [{"rect": [0, 0, 200, 100]}]},
    {"name": "Below", "parent": "Panel", "rect": [1180, 1500, 200, 100], "calls": ["First.PushButtonA"]},
    {"name": "Note", "parent": "Root", "rect": [100, 1600, 600, 200], "color": "#ffffff80",
     "label": {"text": "しお", "size": 40, "color": "#102030", "padding": 10}},
    {"name": "Volume", "parent": "Root", "rect": [100, 1800, 800, 100],
     "slider": {"call": "First.SetLevel", "min": 0, "max": 1, "value": 0.25}},
    {"name": "Veil", "parent": "Root", "shown": false, "rect": [0, 0, 1080, 1920], "color": "#ffffff80",
     "draw": [{"rect": [0, 0, 1080, 1920], "color": "#000000"}]},
    {"name": "Cover", "parent": "Root", "shown": false, "rect": [0, 0, 1080, 1920], "blocks": true,
     "draw": [{"rect": [0, 0, 1080, 1920], "color": "#000000"}, {"text": "…", "at": [0, 900, 1080, 120]}]}
  ],
  "controllers": [
    {"type": "Probe", "name": "First", "on": "Root", "fields": {"target": "Root", "targets": ["Root", "Go"], "se": "click", "label": "Note", "pictures": [], "name": "first"}}
  ]
})";

class FrameTest : public ::testing::Test {
 protected:
  // A mistake in the scene text is reported here with its details. It does not stop the test,
  // since the ASSERT macros cannot be used in a constructor.
  FrameTest() : running_(kScene, "frame.json", test::probeRegistry()) {
    EXPECT_TRUE(running_.problems().empty()) << running_.problems().report();
  }

  Runtime& runtime() { return running_.runtime(); }
  Node& node(const char* name) { return running_.node(name); }
  // The primitives of the frame that draw the ops of an object's own draw list.
  static std::vector<FramePrimitive> ownPrimitives(const FrameDrawData& frame, Node& n) {
    std::vector<FramePrimitive> out;
    const DrawList& draw = n.def().draw;
    for (const FramePrimitive& p : frame.primitives) {
      // An op belongs to the object when its address lies within the object's own draw list, which
      // leaves out the ops of its picture or label. The empty check comes first because an empty
      // list has no front or back.
      if (!draw.empty() && p.op >= &draw.front() && p.op <= &draw.back()) out.push_back(p);
    }
    return out;
  }
  static std::vector<std::string> names(const std::vector<Button>& buttons) {
    std::vector<std::string> out;
    for (const Button& b : buttons)
      out.push_back(b.node->name());
    return out;
  }

  test::RunningScene running_;
};

TEST_F(FrameTest, AViewAreaClipsItsPanelAndWhatLiesOutsideItIsLeftOut) {
  FrameDrawData frame = runtime().drawData();
  // The rect of View given as corners: 120 + 1440 = 1560.
  const ClipRect viewArea{0, 120, 1080, 1560};

  auto ground = ownPrimitives(frame, node("Root"));
  ASSERT_EQ(ground.size(), 1u);
  EXPECT_EQ(ground[0].clip, kWholeCanvas);

  auto wall = ownPrimitives(frame, node("Wall"));
  ASSERT_EQ(wall.size(), 1u);
  EXPECT_EQ(wall[0].clip, viewArea);
  // Across, -1080 + 1080 = 0; down, 120 - 40 + 0 = 80. The wall keeps its place 40 above the view
  // area, and the clip does the cutting.
  EXPECT_FLOAT_EQ(wall[0].x, 0);
  EXPECT_FLOAT_EQ(wall[0].y, 80) << "the panel's offset and the wall's own, above the view area";
  EXPECT_EQ(wall[0].tint, (Color{1, 0, 0, 128.0f / 255})) << "the object's colour and opacity";

  // The wall's picture follows its own draw list, at the same place and in the same tint.
  auto after = std::find_if(frame.primitives.begin(), frame.primitives.end(),
                            [&](const FramePrimitive& p) { return p.op == wall[0].op; });
  // Guards the reads of after[1] below.
  ASSERT_NE(after + 1, frame.primitives.end());
  EXPECT_EQ(after[1].op->kind, DrawOp::Kind::Circle);
  EXPECT_EQ(after[1].tint, wall[0].tint);
  EXPECT_EQ(after[1].clip, viewArea);

  // Beyond runs from x = -1080 to 0, so it ends exactly at the view's left edge.
  EXPECT_TRUE(ownPrimitives(frame, node("Beyond")).empty()) << "the wall left of the view";

  // With the panel at x = 0, Beyond fills 0 to 1080 and Wall starts at 1080, just past the right
  // edge.
  node("Panel").setLocalPosition({0, -40, 0});
  frame = runtime().drawData();
  ASSERT_EQ(ownPrimitives(frame, node("Beyond")).size(), 1u) << "the panel moved it into view";
  EXPECT_TRUE(ownPrimitives(frame, node("Wall")).empty()) << "and the other wall out";
}

TEST_F(FrameTest, AnOpaqueCoverCullsEverythingUnderItAndTakesEveryPress) {
  FrameDrawData open = runtime().drawData();
  // Below starts at 120 - 40 + 1500 = 1580, under the view's lower edge at 1560.
  EXPECT_EQ(names(open.hotspots), (std::vector<std::string>{"Go", "Volume"}))
      << "Below lies outside the view area, so no press reaches it";

  // Veil draws an opaque black rectangle, but the object's own colour has alpha 0x80, and that
  // keeps what is under it. It has no "blocks" either, so presses go through.
  node("Veil").show();
  FrameDrawData veiled = runtime().drawData();
  EXPECT_EQ(ownPrimitives(veiled, node("Root")).size(), 1u) << "a translucent cover hides nothing";
  EXPECT_EQ(names(veiled.hotspots), names(open.hotspots)) << "and it takes no press";

  node("Cover").show();
  FrameDrawData covered = runtime().drawData();
  // Only the cover's rectangle and its text are left; even Veil, still shown beneath, is dropped.
  ASSERT_EQ(covered.primitives.size(), 2u);
  EXPECT_EQ(covered.primitives[0].op, &node("Cover").def().draw[0]);
  EXPECT_EQ(covered.primitives[1].op, &node("Cover").def().draw[1]);
  EXPECT_TRUE(covered.hotspots.empty());
  EXPECT_EQ(runtime().press(200, 270), "Cover") << "a press at Go's centre stops on the cover";

  node("Cover").setColor({1, 1, 1, 0.5f});
  EXPECT_GT(runtime().drawData().primitives.size(), 2u) << "a fading cover hides nothing yet";

  // Cover is at half opacity by now, so it is Veil's own zero alpha, not the cover, that removes
  // it.
  node("Veil").setColor({1, 1, 1, 0});
  EXPECT_TRUE(ownPrimitives(runtime().drawData(), node("Veil")).empty())
      << "a fully transparent object draws nothing";
}

TEST_F(FrameTest, EveryHotspotIsWhatAPressAtItsCentreReachesAndIsMarkedOnRequest) {
  // Passing true asks for the marks; the frames in the other tests go without them.
  FrameDrawData frame = runtime().drawData(true);
  ASSERT_EQ(frame.hotspots.size(), 2u);
  const Button& go = frame.hotspots[0];
  EXPECT_EQ((std::vector<float>{go.x, go.y, go.w, go.h}), (std::vector<float>{100, 220, 200, 100}));
  for (const Button& b : frame.hotspots)
    EXPECT_EQ(runtime().press(b.x + b.w / 2, b.y + b.h / 2), b.node->name());

  // The marks come last, a fill and an outline on each hotspot's hit area, over the whole
  // canvas.
  ASSERT_GE(frame.primitives.size(), 4u);
  auto marks = frame.primitives.end() - 4;
  for (int k = 0; k < 4; ++k) {
    const FramePrimitive& mark = marks[k];
    // Marks come in pairs, so k / 2 picks the hotspot: 0 and 1 mark Go, 2 and 3 mark Volume. The
    // odd one is the outline, the one with a thickness.
    const Button& b = frame.hotspots[static_cast<std::size_t>(k / 2)];
    EXPECT_TRUE(mark.transient);
    EXPECT_EQ(mark.clip, kWholeCanvas);
    // The marks follow the hit area, which can be larger than the drawing.
    EXPECT_EQ(
        (std::vector<float>{mark.x + mark.op->x, mark.y + mark.op->y, mark.op->w, mark.op->h}),
        (std::vector<float>{b.hit.x0, b.hit.y0, b.hit.x1 - b.hit.x0, b.hit.y1 - b.hit.y0}));
    EXPECT_EQ(mark.op->thickness > 0, k % 2 == 1);
  }
  EXPECT_EQ(runtime().drawData().primitives.size(), frame.primitives.size() - 4);
}

TEST_F(FrameTest, ALabelsTextAndASlidersValueAreResolvedIntoPrimitives) {
  // Returns pointers into the given frame, so that frame must stay alive and unchanged while they
  // are used; the later state therefore gets a variable of its own.
  auto transient = [](const FrameDrawData& frame) {
    std::vector<const FramePrimitive*> out;
    for (const FramePrimitive& p : frame.primitives) {
      if (p.transient) out.push_back(&p);
    }
    return out;
  };
  FrameDrawData frame = runtime().drawData();
  auto made = transient(frame);
  ASSERT_EQ(made.size(), 5u) << "the label's text, then the slider's track, fill, knob and rim";
  const FramePrimitive& text = *made[0];
  EXPECT_EQ(text.op->kind, DrawOp::Kind::Text);
  EXPECT_EQ(text.op->text, "しお");
  EXPECT_TRUE(text.op->top) << "a label's lines start at the top of its box";
  // The box starts at (100, 1600) and is 600 wide; padding of 10 on each side gives 110, 1610 and
  // 600 - 20 = 580.
  EXPECT_EQ((std::vector<float>{text.x + text.op->x, text.y + text.op->y, text.op->w}),
            (std::vector<float>{110, 1610, 580}))
      << "inside its padding";
  // The object's opacity goes into the tint, while the label's own colour stays in the op.
  EXPECT_EQ(text.tint.a, 128.0f / 255);
  EXPECT_EQ(text.op->color, (Color{0x10 / 255.0f, 0x20 / 255.0f, 0x30 / 255.0f, 1}));

  const DrawOp& fill = *made[2]->op;
  const DrawOp& knob = *made[3]->op;
  // The value 0.25 of a range from 0 to 1 on a track 800 wide gives 200, and the knob stands at
  // 100 + 200 = 300.
  EXPECT_FLOAT_EQ(fill.w, 200) << "a quarter of the track";
  EXPECT_FLOAT_EQ(made[3]->x + knob.x, 300) << "the knob's centre at the value";

  node("Note").label()->setText("");
  node("Volume").setSliderValue(2);
  const FrameDrawData changed = runtime().drawData();
  made = transient(changed);
  ASSERT_EQ(made.size(), 4u) << "an empty label draws nothing";
  // With the label's text gone everything moves up by one, so the fill is now at index 1. The
  // value 2 is held to the maximum of 1, the full 800.
  EXPECT_FLOAT_EQ(made[1]->op->w, 800) << "a value past the end fills the track";
}

}  // namespace
}  // namespace sea
