/*
 * Repeats in integer arithmetic two roundings of SDL's software renderer: one for filled
 * rectangles, which divides by 255, and one for triangles, which divides by 256. The two must not
 * be mixed, since they differ by a level or two on the same input. Triangles are walked row by row
 * with an alpha stepped from pixel to pixel, while rectangles have one alpha and so use a constant
 * addend per channel. Pixels are written directly, without locking or flushing, and
 * blendsMatchRenderer compares both kinds of blend with the real renderer before callers rely on
 * them.
 */
#include "backends/sdl/surface_blend.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace sea {
namespace {

using Wide = TriangleRaster::Wide;

// v / 255 rounded down, for v up to 255 * 255, without a division.
constexpr unsigned dividedBy255(unsigned v) {
  // At the top of the range, 65025 + 1 + 254 = 65280 gives 255; just below a multiple, 509 + 1 + 1
  // = 511 gives 1, and 510 gives 2.
  return (v + 1 + (v >> 8)) >> 8;
}

std::uint8_t* pixelAt(SDL_Surface* target, int x, int y) {
  return static_cast<std::uint8_t*>(target->pixels) + y * target->pitch + x * 4;
}

// The bytes of an ARGB8888 pixel value in the surface's byte order, whatever the machine's.
void toBytes(std::uint32_t pixel, std::uint8_t (&bytes)[4]) {
  std::memcpy(bytes, &pixel, sizeof bytes);
}

// The loops below are written byte by byte in 16-bit arithmetic, so that the compiler makes them
// vector loops.
void fillBlendRow(std::uint8_t* __restrict bytes, int pixels, std::uint16_t keep,
                  const std::uint8_t* __restrict add) {
  for (int i = 0; i < pixels; ++i) {
    for (int c = 0; c < 4; ++c) {
      // At most 255 * 255 = 65025, so it fits 16 bits. The final sum cannot pass 255 either, as
      // both parts are rounded down and their weights add up to 255. For example, 100 under a
      // colour of 200 at alpha 77 gives 100 * 178 / 255 = 69, plus 60, which is 129.
      const auto v = static_cast<std::uint16_t>(bytes[4 * i + c] * keep);
      bytes[4 * i + c] = static_cast<std::uint8_t>(((v + 1 + (v >> 8)) >> 8) + add[c]);
    }
  }
}

// Differs from fillBlendRow only in dividing by 256, which loses a little: 255 under 255 at alpha
// 77 gives 177 + 76 = 253, where fillBlendRow gives 178 + 77 = 255.
void blitBlendRow(std::uint8_t* __restrict bytes, int pixels, std::uint16_t keep,
                  const std::uint8_t* __restrict add) {
  for (int i = 0; i < pixels; ++i) {
    for (int c = 0; c < 4; ++c) {
      const auto v = static_cast<std::uint16_t>(bytes[4 * i + c] * keep);
      bytes[4 * i + c] = static_cast<std::uint8_t>((v >> 8) + add[c]);
    }
  }
}

// The renderer's blitter's blend of `source`, whose alpha is a, over `under`.
std::uint32_t blitBlend(std::uint32_t source, std::uint32_t under, unsigned a) {
  // The two ends need their own cases: the formula below would turn a channel of 255 into 255 *
  // 255 >> 8 = 254 even where nothing is drawn, or where the source is opaque.
  if (a == 0) return under;
  if (a == 255) return source;
  const unsigned keep = 255 - a;
  std::uint32_t out = (((source >> 24) * 255 >> 8) + ((under >> 24) * keep >> 8)) << 24;
  for (int shift = 0; shift < 24; shift += 8) {
    out |= ((((source >> shift) & 255) * a >> 8) + (((under >> shift) & 255) * keep >> 8)) << shift;
  }
  return out;
}

std::uint32_t argb(SDL_Color c, unsigned a) {
  return std::uint32_t{a} << 24 | std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b;
}

// Division in C++ rounds towards zero; this rounds down, so -7 / 2 gives -4 and leaves a remainder
// of 1. blendTriangle needs that remainder never to be negative.
Wide floorDiv(Wide a, Wide b) {
  Wide q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

void blendFillRect(SDL_Surface* target, const PixelRect& rect, SDL_Color color) {
  if (rect.empty()) return;
  const unsigned a = color.a;
  // The source's share is the same for every pixel, so it is worked out once. Its alpha byte is
  // plain `a`, since 255 * a / 255 is exact.
  std::uint8_t add[4];
  toBytes(a << 24 | dividedBy255(color.r * a) << 16 | dividedBy255(color.g * a) << 8 |
              dividedBy255(color.b * a),
          add);
  const auto keep = static_cast<std::uint16_t>(255 - a);
  for (int y = rect.y; y < rect.y + rect.h; ++y)
    fillBlendRow(pixelAt(target, rect.x, y), rect.w, keep, add);
}

// Each corner's alpha counts by its weight at the pixel, and the sum is divided by the area, so
// the area must not be zero: the triangle has to be one that TriangleRaster::set accepted.
void blendTriangle(SDL_Surface* target, const PixelRect& bounds, const TriangleRaster& triangle,
                   SDL_Color color, const Uint8 (&alphas)[3]) {
  const Wide area = triangle.area();
  Wide step = 0;
  for (int k = 0; k < 3; ++k)
    step += triangle.weightStep(k) * alphas[k];
  // Along a row the alpha is (first + n * step) / area: kept as a quotient and a remainder.
  const Wide stepWhole = floorDiv(step, area), stepPart = step - stepWhole * area;
  const int top = std::max(triangle.top(), bounds.y);
  const int bottom = std::min(triangle.bottom(), bounds.y + bounds.h);
  TriangleRaster::Walk walk(triangle, top, bounds.x, bounds.x + bounds.w);
  // The walk moves on with y even when a row is empty and skipped; otherwise later rows would get
  // the wrong runs.
  for (int y = top; y < bottom; ++y, walk.next()) {
    const TriangleRaster::Run run = walk.run();
    if (run.empty()) continue;
    Wide first = 0;
    for (int k = 0; k < 3; ++k)
      first += triangle.weight(k, run.x0, y) * alphas[k];
    // Starts each row afresh from the weights. With an area of 10, a first sum of 25 and a step of
    // -3, this is 2 and 5, and the step is -1 and 7. The next pixel gets 1 and 12, carried to 2
    // and 2, which is 22 / 10 as it should be.
    Wide whole = first / area, part = first % area;
    auto* pixel = reinterpret_cast<std::uint32_t*>(pixelAt(target, run.x0, y));
    for (int x = run.x0; x < run.x1; ++x, ++pixel) {
      const auto a = static_cast<unsigned>(whole);
      *pixel = blitBlend(argb(color, a), *pixel, a);
      whole += stepWhole;
      part += stepPart;
      // Both parts are below the area, so their sum holds at most one carry.
      if (part >= area) {
        part -= area;
        ++whole;
      }
    }
  }
}

void fillTriangle(SDL_Surface* target, const PixelRect& bounds, const TriangleRaster& triangle,
                  SDL_Color color) {
  const std::uint32_t pixel = argb(color, color.a);
  const int top = std::max(triangle.top(), bounds.y);
  const int bottom = std::min(triangle.bottom(), bounds.y + bounds.h);
  TriangleRaster::Walk walk(triangle, top, bounds.x, bounds.x + bounds.w);
  for (int y = top; y < bottom; ++y, walk.next()) {
    const TriangleRaster::Run run = walk.run();
    if (!run.empty())
      std::fill_n(reinterpret_cast<std::uint32_t*>(pixelAt(target, run.x0, y)), run.x1 - run.x0,
                  pixel);
  }
}

void blendAsTriangles(SDL_Surface* target, const std::vector<PixelRect>& rects, SDL_Color color) {
  const unsigned a = color.a;
  // As in blitBlend, both ends skip the formula. The rectangles must not overlap when the colour
  // is translucent, or the shared pixels would be blended twice, and they must lie inside the
  // surface, as nothing here clips them.
  if (a == 0) return;
  if (a == 255) {
    for (const PixelRect& r : rects) {
      for (int y = r.y; y < r.y + r.h; ++y)
        std::fill_n(reinterpret_cast<std::uint32_t*>(pixelAt(target, r.x, y)), r.w, argb(color, a));
    }
    return;
  }
  std::uint8_t add[4];
  toBytes(((a * 255) >> 8) << 24 | ((color.r * a) >> 8) << 16 | ((color.g * a) >> 8) << 8 |
              ((color.b * a) >> 8),
          add);
  const auto keep = static_cast<std::uint16_t>(255 - a);
  for (const PixelRect& r : rects) {
    for (int y = r.y; y < r.y + r.h; ++y)
      blitBlendRow(pixelAt(target, r.x, y), r.w, keep, add);
  }
}

bool blendsMatchRenderer() {
  // A static local is initialised once, so the comparison runs on the first call and later calls
  // return its result.
  static const bool matches = [] {
    constexpr int kSide = 48;
    SDL_Surface* ours =
        SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* theirs =
        SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = theirs ? SDL_CreateSoftwareRenderer(theirs) : nullptr;
    bool same = false;
    // If a surface or the renderer could not be made, the answer stays false and blending is left
    // to the renderer.
    if (ours && renderer) {
      // A ground of many colours and alphas under a blended rectangle, and a triangle whose
      // alpha runs from 0 to 255 across it.
      for (int y = 0; y < kSide; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(pixelAt(ours, 0, y));
        for (int x = 0; x < kSide; ++x)
          row[x] = static_cast<std::uint32_t>(x * 5 + y * 3) * 0x9E3779B1u;
        std::memcpy(pixelAt(theirs, 0, y), row, kSide * 4);
      }
      const SDL_Color fill{200, 90, 30, 77};
      SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(renderer, fill.r, fill.g, fill.b, fill.a);
      const SDL_Rect box{3, 5, 30, 20};
      SDL_RenderFillRect(renderer, &box);
      blendFillRect(ours, {box.x, box.y, box.w, box.h}, fill);
      const PixelPoint corners[3] = {{2, 40}, {45, 3}, {40, 46}};
      const Uint8 alphas[3] = {0, 128, 255};
      SDL_Vertex vertices[3];
      for (int k = 0; k < 3; ++k) {
        vertices[k] = {{static_cast<float>(corners[k].x), static_cast<float>(corners[k].y)},
                       {fill.r, fill.g, fill.b, alphas[k]},
                       {0, 0}};
      }
      SDL_RenderGeometry(renderer, nullptr, vertices, 3, nullptr, 0);
      // The renderer queues its drawing; without the flush its surface might not yet hold the
      // pixels to compare.
      SDL_RenderFlush(renderer);
      TriangleRaster triangle;
      triangle.set(corners[0], corners[1], corners[2]);
      blendTriangle(ours, {0, 0, kSide, kSide}, triangle, fill, alphas);
      same = true;
      // Compared row by row over the pixels alone, since a surface's rows may end in padding.
      for (int y = 0; y < kSide; ++y)
        same = same && std::memcmp(pixelAt(ours, 0, y), pixelAt(theirs, 0, y), kSide * 4) == 0;
    }
    // The renderer goes before the surface it draws into.
    if (renderer) SDL_DestroyRenderer(renderer);
    if (theirs) SDL_FreeSurface(theirs);
    if (ours) SDL_FreeSurface(ours);
    return same;
  }();
  return matches;
}

}  // namespace sea
