#include <gtest/gtest.h>

#include "backends/sdl/text_cache.h"
#include "backends/sdl_frames.h"

namespace sea::test {
namespace {

// Frames that each draw one steady label and one never drawn before, in a cache whose budget
// holds a few such images: it stays within its budget, and the steady label, drawn every frame,
// is never rasterised again.
TEST(TextCache, ItStaysWithinItsBudgetAndKeepsWhatEveryFrameDraws) {
  std::string error;
  Fonts* fonts = OffscreenFrames::fonts(error);
  ASSERT_TRUE(fonts) << error;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_TRUE(renderer) << SDL_GetError();
  {
    const TextStyle style{40, false, DrawOp::Align::Left, 0, 0};
    TextCache probe(renderer, *fonts);
    const auto& one = probe.text("灯台", style);
    const std::size_t budget = static_cast<std::size_t>(one.w * one.h * 4) * 4;

    TextCache cache(renderer, *fonts, budget);
    cache.text("灯台", style);
    cache.endFrame();
    const auto steady = cache.rasterised();
    for (int frame = 0; frame < 40; ++frame) {
      cache.text("灯台", style);
      cache.text("波" + std::to_string(frame), style);
      cache.endFrame();
      EXPECT_LE(cache.bytes(), budget) << "frame " << frame;
    }
    EXPECT_EQ(cache.rasterised(), steady + 40) << "only the new labels were rasterised";
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace sea::test
