#include "effects/cover_fade.h"

#include <gtest/gtest.h>

#include "effects/scene_harness.h"
#include "runtime/frame.h"
#include "runtime/runtime.h"
#include "runtime/scene.h"

namespace sea::test {
namespace {

// A white cover drawn by its veil, with a sign of life of two steps on it, and a picture that
// ends the sign when it is put up.
const char* const kScene = R"({
  "scene": "Covers",
  "objects": [
    {"name": "Root", "rect": [0, 0, 1080, 1920]},
    {"name": "Button", "parent": "Root", "rect": [0, 0, 100, 100], "blocks": true},
    {"name": "Veil", "parent": "Root", "rect": [0, 0, 1080, 1920], "draw": [{"rect": [0, 0, 1080, 1920], "color": "#ffffff"}]},
    {"name": "Cover", "parent": "Root", "shown": false, "rect": [0, 0, 1080, 1920], "blocks": true},
    {"name": "Life", "parent": "Cover", "rect": [0, 0, 10, 10]},
    {"name": "Step1", "parent": "Life", "shown": false, "rect": [0, 0, 10, 10]},
    {"name": "Step2", "parent": "Life", "shown": false, "rect": [0, 0, 10, 10]},
    {"name": "Over", "parent": "Cover", "shown": false, "rect": [0, 0, 10, 10]}
  ],
  "controllers": [
    {"type": "CoverFade", "on": "Veil", "fields": {"cover": "Cover", "speed": 0.25}},
    {"type": "LifeSign", "on": "Life", "fields": {"steps": ["Step1", "Step2"], "until": ["Over"], "interval": 2}}
  ]
})";

class Covers : public ::testing::Test {
 protected:
  float veil() { return h.node("Veil").color().a; }
  bool shown(const char* name) { return h.node(name).isShown(); }

  SceneHarness h{kScene};
};

// The cover takes the presses the moment it is up and gives them back the moment it goes; what
// is seen of it fades in and out over four frames.
TEST_F(Covers, TheCoverFadesInAndOutWhileItsPressesChangeAtOnce) {
  h.frames(1);
  EXPECT_FLOAT_EQ(veil(), 0);
  h.node("Cover").show();
  EXPECT_NE(hitTest(h.runtime().scene(), 50, 50), &h.node("Button"));
  for (float expected : {0.25f, 0.5f, 0.75f, 1.0f, 1.0f}) {
    h.frames(1);
    EXPECT_FLOAT_EQ(veil(), expected);
  }
  h.node("Cover").hide();
  EXPECT_EQ(hitTest(h.runtime().scene(), 50, 50), &h.node("Button"));
  for (float expected : {0.75f, 0.5f, 0.25f, 0.0f, 0.0f}) {
    h.frames(1);
    EXPECT_FLOAT_EQ(veil(), expected);
  }
}

TEST_F(Covers, TheSignOfLifeStepsWhileTheCoverIsUpUntilAPictureComesOverIt) {
  h.node("Cover").show();
  h.frames(1);
  EXPECT_TRUE(shown("Step1"));
  EXPECT_FALSE(shown("Step2"));
  h.frames(2);
  EXPECT_TRUE(shown("Step1"));
  EXPECT_TRUE(shown("Step2"));
  h.frames(2);
  EXPECT_FALSE(shown("Step1")) << "a pause after the last step";
  h.frames(2);
  EXPECT_TRUE(shown("Step1")) << "and again";
  h.node("Over").show();
  h.frames(1);
  EXPECT_FALSE(shown("Step1"));
  h.frames(4);
  EXPECT_FALSE(shown("Step1"));
  EXPECT_FALSE(shown("Step2"));
}

}  // namespace
}  // namespace sea::test
