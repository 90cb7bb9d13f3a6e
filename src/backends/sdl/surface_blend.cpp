#include "backends/sdl/surface_blend.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace sea {
namespace {

// Rows of the strip a triangle's colour is blitted from.
constexpr int kStripRows = 32;

// v / 255 rounded down, for v up to 255 * 255, without a division.
constexpr unsigned dividedBy255(unsigned v) {
  return (v + 1 + (v >> 8)) >> 8;
}

// Written byte by byte in 16-bit arithmetic, so that the compiler makes it a vector loop.
void blendRow(std::uint8_t* __restrict bytes, int pixels, std::uint16_t keep,
              const std::uint8_t* __restrict add) {
  for (int i = 0; i < pixels; ++i) {
    for (int c = 0; c < 4; ++c) {
      const auto v = static_cast<std::uint16_t>(bytes[4 * i + c] * keep);
      bytes[4 * i + c] = static_cast<std::uint8_t>(((v + 1 + (v >> 8)) >> 8) + add[c]);
    }
  }
}

}  // namespace

void blendFillRect(SDL_Surface* target, const PixelRect& rect, SDL_Color color) {
  if (rect.empty()) return;
  const unsigned a = color.a;
  const std::uint32_t added = a << 24 | dividedBy255(color.r * a) << 16 |
                              dividedBy255(color.g * a) << 8 | dividedBy255(color.b * a);
  // The same byte order as the surface's pixels, whatever the machine's.
  std::uint8_t add[4];
  std::memcpy(add, &added, sizeof add);
  const auto keep = static_cast<std::uint16_t>(255 - a);
  auto* first = static_cast<std::uint8_t*>(target->pixels) + rect.y * target->pitch + rect.x * 4;
  for (int y = 0; y < rect.h; ++y)
    blendRow(first + y * target->pitch, rect.w, keep, add);
}

TriangleBlend::~TriangleBlend() {
  if (strip_) SDL_FreeSurface(strip_);
}

void TriangleBlend::fill(SDL_Surface* target, const std::vector<PixelRect>& rects,
                         SDL_Color color) {
  int widest = 0;
  for (const PixelRect& r : rects)
    widest = std::max(widest, r.w);
  if (widest == 0) return;
  if (!strip_ || strip_->w < widest) {
    if (strip_) SDL_FreeSurface(strip_);
    strip_ = SDL_CreateRGBSurfaceWithFormat(0, widest, kStripRows, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!strip_) return;
    SDL_SetSurfaceBlendMode(strip_, SDL_BLENDMODE_BLEND);
  }
  SDL_FillRect(strip_, nullptr, SDL_MapRGBA(strip_->format, color.r, color.g, color.b, color.a));
  // The rectangles are clipped already; the target's clip rectangle is the renderer's.
  SDL_Rect kept;
  SDL_GetClipRect(target, &kept);
  SDL_SetClipRect(target, nullptr);
  for (const PixelRect& r : rects) {
    for (int y = 0; y < r.h; y += kStripRows) {
      SDL_Rect from{0, 0, r.w, std::min(kStripRows, r.h - y)};
      SDL_Rect to{r.x, r.y + y, r.w, from.h};
      SDL_BlitSurface(strip_, &from, target, &to);
    }
  }
  SDL_SetClipRect(target, &kept);
}

}  // namespace sea
