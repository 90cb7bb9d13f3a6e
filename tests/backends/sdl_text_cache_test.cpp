#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "backends/sdl/text_cache.h"
#include "backends/sdl_frames.h"

namespace sea::test {
namespace {

// A text image's pixels as drawn alone on the renderer's cleared output.
std::vector<Uint32> texturePixels(SDL_Renderer* renderer, const TextCache::Image& image) {
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
  SDL_RenderClear(renderer);
  const SDL_Rect box{0, 0, image.w, image.h};
  SDL_RenderCopy(renderer, image.texture, nullptr, &box);
  std::vector<Uint32> pixels(static_cast<std::size_t>(image.w * image.h));
  SDL_RenderReadPixels(renderer, &box, SDL_PIXELFORMAT_ARGB8888, pixels.data(), image.w * 4);
  return pixels;
}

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

// The first frame's texts, rasterised on another thread while the caller does something else,
// are the same images the cache makes itself, and are not rasterised again when drawn; what it
// held already, and a text wanted twice, are rasterised once.
TEST(TextCache, TextsRasterisedBesideAreHeldAsIfDrawn) {
  std::string error;
  Fonts* fonts = OffscreenFrames::fonts(error);
  ASSERT_TRUE(fonts) << error;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 512, 128, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_TRUE(renderer) << SDL_GetError();
  {
    const TextStyle style{32, false, DrawOp::Align::Left, 0, 0x204060};
    const TextStyle bold{32, true, DrawOp::Align::Left, 0, 0x204060};
    TextCache direct(renderer, *fonts);
    const std::vector<std::pair<std::string, TextStyle>> texts = {
        {"新しく始める", style}, {"続きから", bold}, {"Continue", style}};

    TextCache cache(renderer, *fonts);
    cache.text("灯台", style);
    bool ranMeanwhile = false;
    std::vector<TextCache::Wanted> wanted = {{"灯台", style, false}, {"🐋", {}, true}};
    for (const auto& [text, textStyle] : texts) {
      wanted.push_back({text, textStyle, false});
      wanted.push_back({text, textStyle, false});
    }
    cache.rasteriseBeside(wanted, [&] { ranMeanwhile = true; });
    EXPECT_TRUE(ranMeanwhile);
    EXPECT_EQ(cache.rasterised(), 1u + 1u + texts.size()) << "each new image once";

    const auto before = cache.rasterised();
    for (const auto& [text, textStyle] : texts) {
      const TextCache::Image& held = cache.text(text, textStyle);
      const TextCache::Image& made = direct.text(text, textStyle);
      ASSERT_TRUE(held.texture && made.texture) << text;
      EXPECT_EQ(held.w, made.w) << text;
      EXPECT_EQ(held.h, made.h) << text;
      EXPECT_EQ(texturePixels(renderer, held), texturePixels(renderer, made)) << text;
    }
    EXPECT_TRUE(cache.emoji("🐋").texture);
    EXPECT_EQ(cache.rasterised(), before) << "drawing them rasterised nothing again";
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace sea::test
