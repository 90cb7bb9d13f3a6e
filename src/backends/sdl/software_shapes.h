#pragma once

#include <SDL.h>

#include <vector>

#include "backends/portable/geometry.h"
#include "backends/portable/pixel_spans.h"

namespace sea {

// How shapes go to SDL's software renderer, with the pixels its own drawing would give but at a
// fraction of the cost (it walks every pixel of each triangle's bounds, and blends each triangle
// through a surface made for it). Opaque triangles of full coverage are drawn unblended, and the
// inside of a convex fill as pixel rectangles (the renderer's fast path). Given the ARGB8888
// surface the renderer draws into, where this machine's renderer blends as surface_blend.h does,
// triangles and blended rectangles are drawn straight onto it; only triangles that the renderer
// may fill two at a time as a rectangle stay with it.
class SoftwareShapes {
 public:
  SoftwareShapes(SDL_Renderer* renderer, SDL_Surface* target);

  // Off, everything goes to the renderer as triangles and rectangles: the pixels the rest is
  // checked against.
  void setPixelFills(bool on) { pixelFills_ = on; }
  // Where the renderer draws now, in output pixels, inside the output.
  void setClip(const PixelRect& clip) { clip_ = clip; }
  // Pixels that a later shape paints opaque: rectangles drawn from now on leave them out.
  void setCover(const PixelRect& cover) { cover_ = cover; }
  // A mesh in one colour, its vertices as the renderer takes them (colours with the coverage in
  // their alpha). `convexFill`: it fills a convex curved outline, whose inside may go as pixel
  // rectangles (a plain rectangle's two triangles the renderer fills as a rectangle itself).
  void drawMesh(const Mesh& mesh, const std::vector<SDL_Vertex>& vertices, SDL_Color color,
                bool convexFill);
  void fillRect(const SDL_Rect& rect, SDL_Color color);

 private:
  // Whether blends may be drawn onto the target.
  bool blendsOnTarget() const;
  // The covered pixels of the mesh's triangles of full coverage as rectangles, in rects_; false
  // when they do not make whole runs of pixels.
  bool insideAsRects(const Mesh& mesh, const std::vector<SDL_Vertex>& vertices);
  // The triangles in `indices`, in order, drawn onto the target where the renderer's blends
  // match; runs of those that the renderer may fill two at a time as a rectangle go to it.
  void drawTriangles(const std::vector<int>& indices, const std::vector<SDL_Vertex>& vertices,
                     SDL_Color color, SDL_BlendMode mode);
  void send(const std::vector<SDL_Vertex>& vertices, const int* indices, std::size_t count,
            SDL_BlendMode mode);
  // The rectangles in `rects` with the cover taken out, into uncovered_.
  void uncover(const std::vector<PixelRect>& rects);
  void fillRects(const std::vector<PixelRect>& rects, SDL_Color color);

  SDL_Renderer* renderer_;
  SDL_Surface* target_;
  bool pixelFills_ = true;
  PixelRect clip_, cover_;
  std::vector<int> solid_, soft_;
  PixelSpans spans_;
  TriangleRaster triangle_;
  std::vector<PixelRect> rects_, uncovered_, one_;
  std::vector<SDL_Rect> sdlRects_;
};

}  // namespace sea
