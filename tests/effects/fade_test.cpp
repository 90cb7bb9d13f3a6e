/*
 * Checks, frame by frame, how the Fade controller sets the opacity of the picture it sits on. The
 * scene has one Fade with its default speed on a visible cover and one with speed 0 on an object
 * that starts hidden. The tests run a number of frames, then read the node's colour or the
 * controller's `alfa` field.
 */
#include "effects/fade.h"

#include <gtest/gtest.h>

#include "effects/scene_harness.h"
#include "runtime/runtime.h"
#include "runtime/scene.h"

namespace sea::test {
namespace {

const char* const kScene = R"({
  "scene": "Fades",
  "pictures": [{"name": "glow", "draw": [{"rect": [0, 0, 10, 10], "color": "#ffffff"}]}],
  "objects": [
    {"name": "Root", "rect": [0, 0, 1080, 1920]},
    {"name": "Cover", "parent": "Root", "rect": [0, 0, 1080, 1920], "picture": "glow", "color": "#ff8000cc"},
    {"name": "Late", "parent": "Root", "shown": false, "rect": [0, 0, 100, 100], "picture": "glow", "color": "#336699"}
  ],
  "controllers": [
    {"type": "Fade", "on": "Cover"},
    {"type": "Fade", "name": "Still", "on": "Late", "fields": {"speed": 0}}
  ]
})";

class FadeTest : public ::testing::Test {
 protected:
  Color cover() { return h.node("Cover").color(); }
  float alfa(const char* controller) {
    // The controller is found by its name, or by its type when the scene gives none: "Fade" is the
    // one on Cover, "Still" the one on Late.
    ControllerSlot* slot = h.runtime().controller(controller);
    return std::get<float>(slot->type->field("alfa")->read(*slot->controller));
  }

  SceneHarness h{kScene};
};

TEST_F(FadeTest, OneFrameLeavesThePictureTransparentInItsOwnColour) {
  h.frames(1);
  Color c = cover();
  EXPECT_FLOAT_EQ(c.r, 1.0f);
  // #ff8000cc is red 255, green 128, blue 0 and opacity 204, and 204 / 255 is 0.8.
  EXPECT_FLOAT_EQ(c.g, 128 / 255.0f);
  EXPECT_FLOAT_EQ(c.b, 0.0f);
  EXPECT_FLOAT_EQ(c.a, 0.0f) << "the picture's own opacity (0.8) is not kept";
}

TEST_F(FadeTest, OpacityGrowsOneStepPerFrameWithoutLimit) {
  struct Case {
    int frame;
    float opacity;
  };
  // The opacity set in frame k is 0.03 (k - 1).
  const Case cases[] = {{2, 0.03f}, {34, 0.99f}, {35, 1.02f}, {100, 2.97f}};
  int done = 0;
  for (const Case& c : cases) {
    // `frames` runs that many more, so the step from frame 2 to frame 34 is 32.
    h.frames(c.frame - done);
    done = c.frame;
    EXPECT_NEAR(cover().a, c.opacity, 1e-4) << "frame " << c.frame;
  }
}

TEST_F(FadeTest, TheStartColourWinsOverLaterChanges) {
  h.frames(5);
  h.node("Cover").setColor({0, 0, 1, 1});
  h.frames(1);
  Color c = cover();
  EXPECT_FLOAT_EQ(c.r, 1.0f);
  EXPECT_FLOAT_EQ(c.b, 0.0f);
  // This is frame 6: 0.03 * 5 = 0.15, with the colour from the start and not the blue just set.
  EXPECT_NEAR(c.a, 0.15f, 1e-5);
}

TEST_F(FadeTest, HiddenItPausesAndShownAgainItIsOpaqueAtOnce) {
  h.frames(40);
  h.node("Cover").hide();
  float before = alfa("Fade");
  h.frames(30);
  EXPECT_FLOAT_EQ(alfa("Fade"), before) << "no frame step while hidden";

  h.node("Cover").show();
  h.frames(1);
  EXPECT_GE(cover().a, 1.0f);
  // Frame 40 set 0.03 * 39 = 1.17, and the 30 hidden frames added nothing, so frame 41 sets 1.2.
  EXPECT_NEAR(cover().a, 1.2f, 1e-4) << "it continues from where it stopped";
}

TEST_F(FadeTest, SpeedZeroStaysTransparentForEver) {
  // Late starts hidden, and a hidden object gets no frame steps, which would let the test pass
  // without running the controller.
  h.node("Late").show();
  for (int k = 0; k < 5; ++k) {
    h.frames(200);
    EXPECT_EQ(h.node("Late").color().a, 0.0f);
  }
  EXPECT_FLOAT_EQ(h.node("Late").color().b, 0x99 / 255.0f);
}

}  // namespace
}  // namespace sea::test
