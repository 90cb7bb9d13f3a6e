#pragma once

#include <SDL.h>

#include <vector>

#include "backends/portable/pixel_spans.h"

namespace sea {

// Blending a colour straight onto the ARGB8888 surface that a software renderer draws into,
// giving the pixels that the renderer's own blended paths give, many times faster on large areas.
// Rectangles lie inside the surface; whatever the renderer has queued must have been drawn.

// As SDL_RenderFillRect blends a rectangle: each channel becomes d * (255 - a) / 255 plus
// c * a / 255, both rounded down.
void blendFillRect(SDL_Surface* target, const PixelRect& rect, SDL_Color color);

// As the renderer blends a triangle of one colour: its pixels, in that colour, are blitted onto
// the target with blending. Keeps a strip of the colour to blit from.
class TriangleBlend {
 public:
  TriangleBlend() = default;
  ~TriangleBlend();
  TriangleBlend(const TriangleBlend&) = delete;
  TriangleBlend& operator=(const TriangleBlend&) = delete;

  void fill(SDL_Surface* target, const std::vector<PixelRect>& rects, SDL_Color color);

 private:
  SDL_Surface* strip_ = nullptr;
};

}  // namespace sea
