#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "backends/sdl/png_file.h"
#include "support/process.h"

namespace sea {
namespace {

Uint32& pixelAt(SDL_Surface* s, int x, int y) {
  return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
}

// A surface written as a PNG and decoded again (libpng and zlib, which check every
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
    const std::string bytes = test::bytesOf(path);
    std::string error;
    SDL_Surface* read = decodePng(bytes.data(), bytes.size(), error);
    ASSERT_TRUE(read) << c.what << ": " << error;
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

// Pictures of every colour type a drawing program may save decode to the same straight-alpha
// ARGB pixels: grey, grey with alpha, RGB, and a palette with transparent entries. Bytes that are
// no PNG, or a PNG cut short, decode to nothing with libpng's reason.
TEST(PngFile, EveryColourTypeDecodesToStraightAlphaArgb) {
  struct Case {
    const char* what;
    png_uint_32 format;
    std::vector<png_byte> pixels;    // 3 x 2, in the format's order (indices for a palette)
    std::vector<png_byte> colormap;  // RGBA entries for a palette
    std::vector<Uint32> argb;
  };
  const Case cases[] = {
      {"grey",
       PNG_FORMAT_GRAY,
       {0, 128, 255, 7, 70, 200},
       {},
       {0xff000000, 0xff808080, 0xffffffff, 0xff070707, 0xff464646, 0xffc8c8c8}},
      {"grey and alpha",
       PNG_FORMAT_GA,
       {0, 255, 128, 0, 255, 128, 10, 20, 90, 200, 40, 1},
       {},
       {0xff000000, 0x00808080, 0x80ffffff, 0x140a0a0a, 0xc85a5a5a, 0x01282828}},
      {"RGB",
       PNG_FORMAT_RGB,
       {255, 0, 0, 0, 255, 0, 0, 0, 255, 1, 2, 3, 250, 128, 64, 9, 99, 199},
       {},
       {0xffff0000, 0xff00ff00, 0xff0000ff, 0xff010203, 0xfffa8040, 0xff0963c7}},
      {"palette with transparency",
       PNG_FORMAT_RGBA_COLORMAP,
       {0, 1, 2, 2, 1, 0},
       {10, 20, 30, 255, 200, 100, 50, 0, 90, 180, 240, 128},
       {0xff0a141e, 0x00c86432, 0x805ab4f0, 0x805ab4f0, 0x00c86432, 0xff0a141e}},
  };
  for (const Case& c : cases) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = 3;
    image.height = 2;
    image.format = c.format;
    if (!c.colormap.empty())
      image.colormap_entries = static_cast<png_uint_32>(c.colormap.size() / 4);
    png_alloc_size_t size = 0;
    ASSERT_TRUE(png_image_write_get_memory_size(image, size, 0, c.pixels.data(), 0,
                                                c.colormap.empty() ? nullptr : c.colormap.data()))
        << c.what << ": " << image.message;
    std::vector<unsigned char> bytes(size);
    ASSERT_TRUE(png_image_write_to_memory(&image, bytes.data(), &size, 0, c.pixels.data(), 0,
                                          c.colormap.empty() ? nullptr : c.colormap.data()))
        << c.what << ": " << image.message;
    std::string error;
    SDL_Surface* read = decodePng(bytes.data(), size, error);
    ASSERT_TRUE(read) << c.what << ": " << error;
    ASSERT_EQ(read->format->format, SDL_PIXELFORMAT_ARGB8888);
    std::vector<Uint32> argb;
    for (int y = 0; y < read->h; ++y) {
      for (int x = 0; x < read->w; ++x)
        argb.push_back(pixelAt(read, x, y));
    }
    EXPECT_EQ(argb, c.argb) << c.what;
    SDL_FreeSurface(read);

    for (const std::size_t kept : {std::size_t{0}, std::size_t{8}, size / 2}) {
      SDL_Surface* broken = decodePng(bytes.data(), kept, error);
      EXPECT_EQ(broken, nullptr) << c.what << ", " << kept << " bytes";
      EXPECT_FALSE(error.empty()) << c.what << ", " << kept << " bytes";
      if (broken) SDL_FreeSurface(broken);
      error.clear();
    }
  }
}

}  // namespace
}  // namespace sea
