#pragma once

#include <SDL.h>

#include <vector>

#include "backends/portable/triangle_raster.h"

namespace sea {

// Blending straight onto the ARGB8888 surface that a software renderer draws into, giving the
// pixels that the renderer's own blended drawing gives, without its cost: it blends each triangle
// through a surface made for it, and divides for every pixel of a rectangle. Everything drawn
// lies inside `bounds` (which lies inside the surface); whatever the renderer has queued must
// have been drawn.

// As SDL_RenderFillRect blends a rectangle: each channel becomes d * (255 - a) / 255 plus
// c * a / 255, both rounded down.
void blendFillRect(SDL_Surface* target, const PixelRect& rect, SDL_Color color);

// As SDL_RenderGeometry blends a triangle of one colour whose corners have the given alphas:
// each covered pixel's alpha interpolated between them (rounded down), then blended as the
// renderer's blitter blends: s * a / 256 + d * (255 - a) / 256, rounded down, for each colour
// channel, and a * 255 / 256 + d * (255 - a) / 256 for alpha; an opaque pixel is copied.
void blendTriangle(SDL_Surface* target, const PixelRect& bounds, const TriangleRaster& triangle,
                   SDL_Color color, const Uint8 (&alphas)[3]);

// As SDL_RenderGeometry fills an opaque triangle without blending.
void fillTriangle(SDL_Surface* target, const PixelRect& bounds, const TriangleRaster& triangle,
                  SDL_Color color);

// Rectangles blended as the renderer blends triangles of one colour covering them.
void blendAsTriangles(SDL_Surface* target, const std::vector<PixelRect>& rects, SDL_Color color);

// Whether the blends above give what this machine's renderer gives, checked once against it.
bool blendsMatchRenderer();

}  // namespace sea
