/*
 * Checks two helpers of the portable backend. The frame signature must stay equal while the
 * picture on screen would look the same and differ after each visible change, and the view
 * transform must map output points to canvas points and back, giving none for points in the bars
 * beside the canvas.
 */
#include <gtest/gtest.h>

#include <functional>

#include "backends/portable/frame_signature.h"
#include "backends/portable/view_transform.h"
#include "effects/scene_harness.h"
#include "runtime/runtime.h"
#include "runtime/scene.h"
#include "runtime/scene_loader.h"

namespace sea::test {
namespace {

// Hidden is not shown, while its child Inside is and has something to draw, so a change to Inside
// tests that visibility is inherited.
const char* const kScene = R"({
  "scene": "Still",
  "pictures": [{"name": "a", "draw": [{"rect": [0, 0, 10, 10]}]}, {"name": "b", "draw": [{"rect": [0, 0, 20, 20]}]}],
  "animations": [{"name": "slide", "object": "Box", "keys": [[0, 0, 0], [1, 100, 0]]}],
  "objects": [
    {"name": "Root", "rect": [0, 0, 1080, 1920]},
    {"name": "Box", "parent": "Root", "rect": [10, 10, 100, 100], "picture": "a"},
    {"name": "Note", "parent": "Root", "rect": [0, 200, 500, 100], "label": {"text": "しずか"}},
    {"name": "Hidden", "parent": "Root", "shown": false, "rect": [0, 400, 10, 10]},
    {"name": "Inside", "parent": "Hidden", "rect": [0, 0, 10, 10], "color": "#ff0000",
     "draw": [{"rect": [0, 0, 10, 10]}]}
  ]
})";

TEST(FrameSignature, AStillSceneKeepsItsSignatureAndEveryVisibleChangeBreaksIt) {
  SceneHarness h(kScene);
  // Computed anew from the current draw data at each call, so two calls compare two moments of the
  // same scene.
  auto signature = [&] { return frameSignature(h.runtime().drawData()); };
  auto still = signature();
  h.frames(30);
  EXPECT_EQ(signature(), still) << "frames of a still view";
  h.node("Inside").setColor({0, 1, 0, 1});
  EXPECT_EQ(signature(), still) << "a change under a hidden object is not seen";
  h.node("Box").setColor({1, 1, 1, 1.7f});
  EXPECT_EQ(signature(), still) << "an opacity above 1 looks as opaque as 1";
  // Back to an opacity of exactly 1, so the changes below start from the plain look.
  h.node("Box").setColor({1, 1, 1, 1});

  // The changes build on one another and each is compared with the state just before it. Hiding
  // Box comes last because the moved, tinted and picture steps need it visible.
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"shown", [&] { h.node("Hidden").show(); }},
      {"moved",
       [&] {
         h.node("Box").setLocalPosition({11, 10, 0});
       }},
      {"tinted",
       [&] {
         h.node("Box").setColor({1, 1, 1, 0.5f});
       }},
      {"another picture",
       [&] { h.node("Box").setPicture(*h.loaded().resources.pictures.at("b")); }},
      {"relabelled", [&] { h.node("Note").label()->setText("にぎやか"); }},
      {"animated",
       [&] {
         h.runtime().scene().animations()[0]->play();
         // Playing alone is not enough here: the frames give the animation time to move Box.
         h.frames(10);
       }},
      {"hidden", [&] { h.node("Box").hide(); }},
  };
  for (const auto& [what, change] : changes) {
    auto before = signature();
    change();
    EXPECT_NE(signature(), before) << what;
  }
}

TEST(ViewTransform, PressesInTheBarsReachNoCanvasPoint) {
  // 1000 x 1000: scale 1000 / 1920, the canvas 562.5 wide from x = 218.75.
  ViewTransform v = ViewTransform::fit(1000, 1000);
  struct Case {
    float x, y;
    std::optional<Point> canvas;
  };
  // The canvas includes its left and top edges but not its right and bottom ones. 218.75 + 562.5 =
  // 781.25 is therefore already outside, as is y = 1000, while (218.75, 0) is canvas point (0, 0).
  // The middle gives (500 - 218.75) * 1.92 = 540.
  const Case cases[] = {
      {500, 500, Point{540, 960}},  {218.75f, 0, Point{0, 0}}, {218, 500, std::nullopt},
      {781.25f, 500, std::nullopt}, {500, 1000, std::nullopt},
  };
  for (const Case& c : cases) {
    auto got = v.toCanvas(c.x, c.y);
    ASSERT_EQ(got.has_value(), c.canvas.has_value()) << c.x << ", " << c.y;
    // Here both are empty, as the assertion above made sure they agree, and there is nothing to
    // compare.
    if (!got) continue;
    EXPECT_NEAR(got->x, c.canvas->x, 0.01f);
    EXPECT_NEAR(got->y, c.canvas->y, 0.01f);
    Point back = v.toOutput(got->x, got->y);
    EXPECT_NEAR(back.x, c.x, 0.01f);
  }
}

}  // namespace
}  // namespace sea::test
