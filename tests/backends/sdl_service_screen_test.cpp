/*
 * Paints the service overlay over a small test scene offscreen and reads single pixels back, to
 * check which layer ends up on top at a given place. The fixture opens the fonts once for the
 * whole suite, and each paint builds its own canvas with them. The tests then compare chosen
 * points with the ground colour expected there.
 */
#include <gtest/gtest.h>

#include "backends/sdl/offscreen.h"
#include "backends/sdl_ink.h"
#include "backends/service_scene.h"
#include "backends/services/service_panels.h"
#include "effects/scene_harness.h"

namespace sea::test {
namespace {

class ServiceOverlay : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    FontLookup lookup = findFonts();
    ASSERT_TRUE(lookup.files) << lookup.error;
    std::string error;
    // The pointer outlives this call and is shared by the suite's tests, so ownership is released
    // here and TearDownTestSuite deletes it.
    fonts_ = Fonts::open(*lookup.files, error).release();
    ASSERT_TRUE(fonts_) << error;
  }
  static void TearDownTestSuite() {
    delete fonts_;
    fonts_ = nullptr;
  }
  // The frame at 540 x 1120: half of the canvas and two strips.
  Image paint(const ServiceScreen& services) {
    std::string error;
    auto canvas = OffscreenCanvas::create(*fonts_, 540, 1120, error);
    EXPECT_TRUE(canvas) << error;
    canvas->paint(scene_.runtime(), false, services);
    Image image{540, 1120, {}};
    for (int y = 0; y < 1120; ++y) {
      for (int x = 0; x < 540; ++x)
        image.pixels.push_back(canvas->pixel(x, y));
    }
    return image;
  }

  static Fonts* fonts_;
  SceneHarness scene_{kServiceScene};
};

Fonts* ServiceOverlay::fonts_ = nullptr;

const Rgb kBannerGround{0xff, 0xf3, 0xc4};
const Rgb kPanelGround{0x14, 0x21, 0x3d};
const Rgb kRed{255, 0, 0};

TEST_F(ServiceOverlay, BannersDrawAboveAndBelowAndLeaveTheCornerControlUncovered) {
  Image image = paint(withBanners());
  EXPECT_TRUE(near(image.at(5, 10), kBannerGround)) << "top strip";
  EXPECT_TRUE(near(image.at(5, 1100), kBannerGround)) << "bottom strip";
  // At half size and below a strip 160 high, output (495, 1010) is canvas (990, 1860), on the
  // control placed at (900, 1800).
  EXPECT_TRUE(near(image.at(495, 1010), kRed)) << "the corner control";
  EXPECT_TRUE(near(image.at(535, 1035), kRed)) << "its far corner";
}

TEST_F(ServiceOverlay, AFullScreenPanelCoversTheCanvasAndTheStrips) {
  ServiceScreen s = withBanners();
  s.panel = ServiceScreen::Panel::Interstitial;
  s.secondsLeft = 3;
  Image image = paint(s);
  EXPECT_TRUE(near(image.at(5, 10), kPanelGround));
  EXPECT_TRUE(near(image.at(5, 600), kPanelGround));
  // The banner test finds the red control at this same point, so the panel must be drawn after it.
  EXPECT_TRUE(near(image.at(535, 1035), kPanelGround));
}

}  // namespace
}  // namespace sea::test
