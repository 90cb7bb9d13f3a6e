#include <gtest/gtest.h>

#include "backends/sdl_frames.h"
#include "effects/scene_harness.h"

namespace sea::test {
namespace {

// The 8 x 8 fixture (left half red, right half blue above green) stretched over 400 x 400, once
// as it is and once tinted half transparent over white, on a grey ground.
const char* const kScene = R"({
  "scene": "Images",
  "objects": [
    {"name": "Root", "rect": [0, 0, 1080, 1920], "draw": [{"rect": [0, 0, 1080, 1920], "color": "#303030"}]},
    {"name": "Plain", "parent": "Root", "rect": [100, 100, 400, 400],
     "draw": [{"image": "quarters.png", "at": [0, 0, 400, 400]}]},
    {"name": "Faded", "parent": "Root", "rect": [100, 600, 400, 400], "color": "#ffffff80",
     "draw": [{"rect": [0, 0, 400, 400], "color": "#ffffff"}, {"image": "quarters.png", "at": [0, 0, 400, 400]}]}
  ]
})";

TEST(ImagePainting, APictureIsStretchedOverItsBoxAndTintedLikeAnyPrimitive) {
  std::string error;
  ASSERT_TRUE(OffscreenFrames::fonts(error)) << error;
  SceneHarness scene(kScene, std::string(SEA_SOURCE_DIR) + "/tests/runtime/images");
  OffscreenFrames frames;
  Image image = frames.paint(scene.runtime());
  const struct {
    const char* what;
    int x, y;
    Rgb want;
  } samples[] = {
      {"left half", 200, 300, {255, 0, 0}},
      {"top right", 400, 200, {0, 0, 255}},
      {"bottom right", 400, 400, {0, 255, 0}},
      {"beside the box", 520, 300, {48, 48, 48}},
      {"faded left half: red at half over white at half over grey", 200, 800, {204, 76, 76}},
  };
  for (const auto& s : samples) {
    const Rgb got = image.at(s.x, s.y);
    EXPECT_TRUE(near(got, s.want, 8))
        << s.what << ": got (" << got.r << ", " << got.g << ", " << got.b << ")";
  }
}

}  // namespace
}  // namespace sea::test
