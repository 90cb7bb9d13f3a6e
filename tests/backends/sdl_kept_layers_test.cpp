#include <gtest/gtest.h>

#include "backends/sdl/kept_layers.h"
#include "backends/sdl_frames.h"
#include "effects/scene_harness.h"
#include "runtime/scene.h"

namespace sea::test {
namespace {

// From back to front this gives one primitive each for Root, Hill and Sun, two for Sign, then one
// each for Boat and Veil. A change to the boat leaves five unchanged below it, a change to the
// sign three.
const char* const kScene = R"({
  "scene": "Layers",
  "objects": [
    {"name": "Root", "rect": [0, 0, 1080, 1920], "draw": [{"rect": [0, 0, 1080, 1920], "color": "#203040"}]},
    {"name": "Hill", "parent": "Root", "rect": [0, 900, 1080, 1020], "draw": [{"ellipse": [-200, 0, 1480, 900], "color": "#3c7a3c"}]},
    {"name": "Sun", "parent": "Root", "rect": [700, 200, 200, 200], "draw": [{"circle": [100, 100, 90], "color": "#ffd040"}]},
    {"name": "Sign", "parent": "Root", "rect": [100, 300, 400, 160], "draw": [{"rect": [0, 0, 400, 160], "color": "#fff8e0"}, {"text": "みなと", "at": [0, 0, 400, 160], "size": 90, "align": "center", "color": "#102030"}]},
    {"name": "Boat", "parent": "Root", "rect": [300, 1200, 300, 120], "draw": [{"polygon": [0, 0, 300, 0, 250, 120, 50, 120], "color": "#8a5a3c"}]},
    {"name": "Veil", "parent": "Root", "rect": [0, 0, 1080, 1920], "color": "#00000000", "draw": [{"rect": [0, 0, 1080, 1920], "color": "#000000"}]}
  ]
})";

// A change to the scene, and whether the frame after it is drawn over what was kept.
struct Step {
  const char* what;
  std::function<void()> change;
  bool fromTexture;
};

// Frames of one scene drawn through the kept layers and drawn whole, on two software renderers
// of the same size: each must come out the same, pixel for pixel.
class KeptLayersTest : public ::testing::Test {
 protected:
  struct Target {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, 270, 480, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    std::unique_ptr<TextCache> text;
    std::unique_ptr<Painter> painter;
    // The painter was built on the text cache and the cache on the renderer, so they go in
    // reverse. Left to the members' own destructors, both would go after this body, with the
    // renderer already destroyed.
    ~Target() {
      painter.reset();
      text.reset();
      SDL_DestroyRenderer(renderer);
      SDL_FreeSurface(surface);
    }
    std::vector<std::uint32_t> pixels() const {
      std::vector<std::uint32_t> out;
      for (int y = 0; y < surface->h; ++y) {
        // The pitch is in bytes and may exceed four times the width, so rows are found by byte
        // offset.
        auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch);
        out.insert(out.end(), row, row + surface->w);
      }
      return out;
    }
  };

  void SetUp() override {
    std::string error;
    Fonts* fonts = OffscreenFrames::fonts(error);
    ASSERT_TRUE(fonts) << error;
    for (Target* t : {&kept, &whole}) {
      ASSERT_TRUE(t->renderer) << SDL_GetError();
      t->text = std::make_unique<TextCache>(t->renderer, *fonts);
      t->painter = std::make_unique<Painter>(t->renderer, *t->text);
    }
  }

  // Draws the scene as it is now both ways; how many primitives came from the kept texture.
  std::size_t drawBoth() {
    ScreenFrame screen =
        composeScreen(scene.runtime().drawData(), services, scene.runtime().translation());
    layers.paint(*kept.painter, screen, 270, 480);
    SDL_RenderPresent(kept.renderer);
    paintFrame(*whole.painter, screen, 270, 480);
    SDL_RenderPresent(whole.renderer);
    return layers.reused();
  }

  // Each change, then the frame drawn both ways.
  template <std::size_t N>
  void drawEach(const Step (&steps)[N]) {
    for (const Step& step : steps) {
      step.change();
      std::size_t reused = drawBoth();
      EXPECT_EQ(reused > 0, step.fromTexture) << step.what << ": " << reused << " reused";
      EXPECT_EQ(kept.pixels(), whole.pixels()) << step.what;
    }
  }

  SceneHarness scene{kScene};
  ServiceScreen services;
  Target kept, whole;
  // Declared after kept, whose renderer it takes, so it is built after that renderer and destroyed
  // before it.
  KeptLayers layers{kept.renderer};
};

TEST_F(KeptLayersTest, AFrameDrawnOverWhatWasKeptIsTheFrameDrawnWhole) {
  const Step steps[] = {
      {"the first frame", [] {}, false},
      {"the same frame again", [] {}, true},
      {"the veil fading in on top",
       [&] {
         scene.node("Veil").setColor({0, 0, 0, 0.3f});
       },
       true},
      {"the veil fading further",
       [&] {
         scene.node("Veil").setColor({0, 0, 0, 0.6f});
       },
       true},
      {"the boat moved under the veil",
       [&] {
         scene.node("Boat").setLocalPosition({340, 1200, 0});
       },
       true},
      // Three primitives below the change are too few to be worth a texture.
      {"the sign hidden", [&] { scene.node("Sign").hide(); }, false},
      {"the sign back", [&] { scene.node("Sign").show(); }, true},
  };
  drawEach(steps);
}

// The banner strips come first in the screen's primitives: they are kept with the game's bottom.
TEST_F(KeptLayersTest, BannerStripsAreKeptWithTheFrameAndStripsThatGoDrawItWhole) {
  services.topBanners = services.bottomBanners = 1;
  const Step steps[] = {
      {"the first frame with banners", [] {}, false},
      {"the same frame again", [] {}, true},
      {"the veil fading in on top",
       [&] {
         scene.node("Veil").setColor({0, 0, 0, 0.3f});
       },
       true},
      {"the banners hidden", [&] { services = {}; }, false},
      {"the same frame without them", [] {}, true},
  };
  drawEach(steps);
}

}  // namespace
}  // namespace sea::test
