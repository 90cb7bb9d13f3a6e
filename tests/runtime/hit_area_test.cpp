/*
 * Checks the area in which a press reaches a button, which for a small button is larger than its
 * drawing. Each test reads the computed areas from the runtime's buttons and most then press
 * points on either side of a border, so the stated area and the real press have to agree.
 */
#include <gtest/gtest.h>

#include "runtime/frame.h"
#include "runtime/runtime.h"
#include "runtime/scene.h"
#include "support/probe.h"
#include "support/running_scene.h"

namespace sea {
namespace {

// Small buttons: one alone, two side by side 20 apart, one against the edge of a clipping view,
// and a small control drawn on a larger button.
const char* const kScene = R"({
  "scene": "Hits",
  "sounds": [{"name": "click", "frequency": 800, "duration": 0.1}],
  "objects": [
    {"name": "Root", "rect": [0, 0, 1080, 1920]},
    {"name": "Alone", "parent": "Root", "rect": [500, 300, 40, 40], "calls": ["P.PushButtonA"]},
    {"name": "West", "parent": "Root", "rect": [300, 700, 60, 60], "calls": ["P.PushButtonA"]},
    {"name": "East", "parent": "Root", "rect": [380, 700, 60, 60], "calls": ["P.PushButtonA"]},
    {"name": "View", "parent": "Root", "rect": [0, 1000, 1080, 400], "clip": true},
    {"name": "Edge", "parent": "View", "rect": [6, 100, 60, 170], "calls": ["P.PushButtonA"]},
    {"name": "Card", "parent": "Root", "rect": [700, 1600, 100, 110], "calls": ["P.PushButtonA"]},
    {"name": "Lens", "parent": "Card", "rect": [62, 0, 38, 38], "calls": ["P.PushButtonA"]},
    {"name": "Note", "parent": "Root", "rect": [0, 1800, 10, 10], "label": {"text": ""}}
  ],
  "controllers": [
    {"type": "Probe", "name": "P", "on": "Root", "fields": {"target": "Root", "targets": ["Root", "Root"], "se": "click", "label": "Note", "pictures": [], "name": "p"}}
  ]
})";

class HitAreas : public ::testing::Test {
 protected:
  HitAreas() : running_(kScene, "hits.json", test::probeRegistry()) {
    EXPECT_TRUE(running_.problems().empty()) << running_.problems().report();
  }
  // A name that is not on screen fails the test and gives an empty area, so the checks after it
  // still run.
  ClipRect hitOf(const std::string& name) {
    for (const Button& b : running_.runtime().buttons()) {
      if (b.node->name() == name) return b.hit;
    }
    ADD_FAILURE() << name << " is not a button on screen";
    return {};
  }
  std::optional<std::string> pressAt(float x, float y) { return running_.runtime().press(x, y); }

  test::RunningScene running_;
};

TEST_F(HitAreas, ASmallButtonIsHitInAFingertipAroundItsDrawing) {
  // The drawing is centred on (520, 320) and the area reaches 61 each way: 459 to 581 across and
  // 259 to 381 down.
  EXPECT_EQ(hitOf("Alone"), (ClipRect{459, 259, 581, 381}));
  EXPECT_EQ(pressAt(462, 262), "Alone") << "beyond its drawing";
  EXPECT_EQ(pressAt(455, 262), std::nullopt) << "beyond its hit area";
}

TEST_F(HitAreas, NeighboursSplitTheGapBetweenThemAndNeverOverlap) {
  ClipRect west = hitOf("West"), east = hitOf("East");
  // West ends at 360 and East starts at 380, so they meet in the middle, at 370.
  EXPECT_FLOAT_EQ(west.x1, 370);
  EXPECT_FLOAT_EQ(east.x0, 370);
  EXPECT_FLOAT_EQ(west.y1 - west.y0, kMinTarget) << "the other way there is room";
  EXPECT_EQ(pressAt(368, 730), "West");
  EXPECT_EQ(pressAt(372, 730), "East");
}

TEST_F(HitAreas, AtTheEdgeOfWhatClipsItTheAreaGrowsInward) {
  ClipRect edge = hitOf("Edge");
  // Centred on the drawing, the area would start left of the view, so it is moved right to begin
  // at 0.
  EXPECT_FLOAT_EQ(edge.x0, 0) << "no further than the clipping view";
  EXPECT_FLOAT_EQ(edge.x1 - edge.x0, kMinTarget) << "the full width, moved inside";
  EXPECT_FLOAT_EQ(edge.y1 - edge.y0, 170) << "tall enough already";
}

TEST_F(HitAreas, AControlDrawnOnAButtonKeepsItsDrawingAndTheButtonKeepsTheRest) {
  // Lens starts at 700 + 62 = 762 and ends with the card at 800. It gets no growth at all, which
  // leaves the rest of the card pressable.
  EXPECT_EQ(hitOf("Lens"), (ClipRect{762, 1600, 800, 1638}));
  ClipRect card = hitOf("Card");
  EXPECT_FLOAT_EQ(card.x1 - card.x0, kMinTarget);
  EXPECT_EQ(pressAt(780, 1620), "Lens");
  EXPECT_EQ(pressAt(710, 1700), "Card");
  // Card is centred on x = 750 and reaches 61 further, to 811, so 805 is still its own.
  EXPECT_EQ(pressAt(805, 1620), "Card") << "grown beyond the lens's side";
}

}  // namespace
}  // namespace sea
