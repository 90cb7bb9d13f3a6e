#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "backends/sdl/png_file.h"

namespace sea {
namespace {

Uint32& pixelAt(SDL_Surface* s, int x, int y) {
  return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
}

// A surface written as a PNG and read back by SDL_image (libpng and zlib, which check every
// chunk's CRC and the stream's Adler-32) must give back its RGB pixel for pixel, whatever its
// size and format: one pixel, a few rows, noise that does not compress.
TEST(PngFile, APngReadsBackAsTheSurfaceItWasWrittenFrom) {
  struct Case {
    const char* what;
    int w, h;
    bool noise;
    Uint32 format;
  };
  const Case cases[] = {
      {"one pixel", 1, 1, true, SDL_PIXELFORMAT_ARGB8888},
      {"a few rows", 7, 3, true, SDL_PIXELFORMAT_ARGB8888},
      {"flat runs with steps, uneven size", 130, 257, false, SDL_PIXELFORMAT_ARGB8888},
      {"a screenshot's size, noise", 1080, 1920, true, SDL_PIXELFORMAT_ARGB8888},
      {"another pixel format", 64, 200, true, SDL_PIXELFORMAT_ABGR8888},
  };
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("sea-png-" + std::to_string(getpid()) + ".png");
  std::mt19937 random(3);
  for (const Case& c : cases) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, c.format);
    ASSERT_TRUE(surface) << SDL_GetError();
    for (int y = 0; y < c.h; ++y) {
      for (int x = 0; x < c.w; ++x) {
        // Flat runs with steps between them, as drawings have, or noise.
        pixelAt(surface, x, y) =
            c.noise ? static_cast<Uint32>(random())
                    : SDL_MapRGB(surface->format, static_cast<Uint8>(x / 10 * 19),
                                 static_cast<Uint8>(y / 7 * 31), static_cast<Uint8>(x + y));
      }
    }
    ASSERT_EQ(writePngFile(surface, path.string()), "") << c.what;
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    ASSERT_TRUE(loaded) << c.what << ": " << IMG_GetError();
    SDL_Surface* read = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_TRUE(read) << SDL_GetError();
    EXPECT_EQ(read->w, c.w) << c.what;
    EXPECT_EQ(read->h, c.h) << c.what;
    int wrong = 0;
    for (int y = 0; y < std::min(c.h, read->h); ++y) {
      for (int x = 0; x < std::min(c.w, read->w); ++x) {
        Uint8 r0, g0, b0, r1, g1, b1;
        SDL_GetRGB(pixelAt(surface, x, y), surface->format, &r0, &g0, &b0);
        SDL_GetRGB(pixelAt(read, x, y), read->format, &r1, &g1, &b1);
        wrong += r0 != r1 || g0 != g1 || b0 != b1;
      }
    }
    EXPECT_EQ(wrong, 0) << c.what;
    SDL_FreeSurface(read);
    SDL_FreeSurface(surface);
  }
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace sea
