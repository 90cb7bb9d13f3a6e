#include "backends/sdl/software_shapes.h"

#include <algorithm>
#include <cmath>

#include "backends/sdl/surface_blend.h"

namespace sea {
namespace {

bool fullCoverage(const Mesh& mesh, std::size_t triangle) {
  const auto& idx = mesh.indices;
  return mesh.vertices[idx[triangle]].coverage == 1 &&
         mesh.vertices[idx[triangle + 1]].coverage == 1 &&
         mesh.vertices[idx[triangle + 2]].coverage == 1;
}

// A triangle's corners as the renderer takes them, each truncated to a whole pixel; false for
// corners too far out to be whole numbers of pixels (left to the renderer).
bool corners(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, PixelPoint (&out)[3]) {
  constexpr float kFarthest = 1 << 24;
  const SDL_Vertex* v[3] = {&a, &b, &c};
  for (int k = 0; k < 3; ++k) {
    const SDL_FPoint& p = v[k]->position;
    if (!(std::abs(p.x) < kFarthest && std::abs(p.y) < kFarthest)) return false;
    out[k] = {static_cast<int>(p.x), static_cast<int>(p.y)};
  }
  return true;
}

// Two triangles of one colour that make an axis-aligned rectangle the renderer fills as that
// rectangle, with its own rounding: a triangle that may be half of one (two of its corners in a
// column, two in a row) is left to the renderer.
bool mayHalveARectangle(const PixelPoint (&c)[3]) {
  const bool column = c[0].x == c[1].x || c[1].x == c[2].x || c[2].x == c[0].x;
  const bool row = c[0].y == c[1].y || c[1].y == c[2].y || c[2].y == c[0].y;
  return column && row;
}

// The vertices of a mesh share their colour but for the alpha.
bool oneColour(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
  return a.color.a == b.color.a && b.color.a == c.color.a;
}

}  // namespace

SoftwareShapes::SoftwareShapes(SDL_Renderer* renderer, SDL_Surface* target)
    : renderer_(renderer),
      target_(target && target->format->format == SDL_PIXELFORMAT_ARGB8888 ? target : nullptr) {}

bool SoftwareShapes::blendsOnTarget() const {
  return pixelFills_ && target_ && !SDL_GetRenderTarget(renderer_) && blendsMatchRenderer();
}

void SoftwareShapes::fillRect(const SDL_Rect& rect, SDL_Color color) {
  const bool opaque = color.a == 255;
  if (!pixelFills_ || (!opaque && !blendsOnTarget())) {
    SDL_SetRenderDrawBlendMode(renderer_, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(renderer_, &rect);
    return;
  }
  // The renderer fills a rectangle of no width or height one pixel wide or high.
  one_.assign(1, intersection({rect.x, rect.y, std::max(rect.w, 1), std::max(rect.h, 1)}, clip_));
  uncover(one_);
  if (opaque) return fillRects(uncovered_, color);
  SDL_RenderFlush(renderer_);
  for (const PixelRect& r : uncovered_)
    blendFillRect(target_, r, color);
}

void SoftwareShapes::uncover(const std::vector<PixelRect>& rects) {
  uncovered_.clear();
  for (const PixelRect& r : rects)
    subtract(r, cover_, uncovered_);
}

void SoftwareShapes::fillRects(const std::vector<PixelRect>& rects, SDL_Color color) {
  if (rects.empty()) return;
  sdlRects_.clear();
  for (const PixelRect& r : rects)
    sdlRects_.push_back({r.x, r.y, r.w, r.h});
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  SDL_RenderFillRects(renderer_, sdlRects_.data(), static_cast<int>(sdlRects_.size()));
}

void SoftwareShapes::drawMesh(const Mesh& mesh, const std::vector<SDL_Vertex>& vertices,
                              SDL_Color color, bool convexFill) {
  const bool opaque = color.a == 255;
  const bool inside =
      convexFill && pixelFills_ && (opaque || blendsOnTarget()) && insideAsRects(mesh, vertices);
  // Triangles of full coverage in an opaque colour need no blending; only the fringes blend.
  solid_.clear();
  soft_.clear();
  const auto& idx = mesh.indices;
  for (std::size_t k = 0; k + 2 < idx.size(); k += 3) {
    const bool full = fullCoverage(mesh, k);
    if (full && inside) continue;
    auto& into = opaque && full ? solid_ : soft_;
    into.insert(into.end(), {idx[k], idx[k + 1], idx[k + 2]});
  }
  if (inside) uncover(rects_);
  if (inside && opaque) fillRects(uncovered_, color);
  drawTriangles(solid_, vertices, color, SDL_BLENDMODE_NONE);
  drawTriangles(soft_, vertices, color, SDL_BLENDMODE_BLEND);
  // A translucent fill's inside comes after its fringe, as its triangles did.
  if (inside && !opaque) {
    SDL_RenderFlush(renderer_);
    blendAsTriangles(target_, uncovered_, color);
  }
}

bool SoftwareShapes::insideAsRects(const Mesh& mesh, const std::vector<SDL_Vertex>& vertices) {
  spans_.reset(clip_);
  const auto& idx = mesh.indices;
  for (std::size_t k = 0; k + 2 < idx.size(); k += 3) {
    if (!fullCoverage(mesh, k)) continue;
    PixelPoint c[3];
    if (!corners(vertices[idx[k]], vertices[idx[k + 1]], vertices[idx[k + 2]], c)) return false;
    spans_.addTriangle(c[0], c[1], c[2]);
  }
  return spans_.rects(rects_);
}

void SoftwareShapes::drawTriangles(const std::vector<int>& indices,
                                   const std::vector<SDL_Vertex>& vertices, SDL_Color color,
                                   SDL_BlendMode mode) {
  if (!blendsOnTarget()) return send(vertices, indices.data(), indices.size(), mode);
  std::size_t run = 0;  // the first triangle of the run left to the renderer
  for (std::size_t k = 0; k + 2 < indices.size(); k += 3) {
    const SDL_Vertex& a = vertices[indices[k]];
    const SDL_Vertex& b = vertices[indices[k + 1]];
    const SDL_Vertex& c = vertices[indices[k + 2]];
    PixelPoint at[3];
    if (!corners(a, b, c, at) || (oneColour(a, b, c) && mayHalveARectangle(at))) continue;
    send(vertices, indices.data() + run, k - run, mode);
    run = k + 3;
    if (!triangle_.set(at[0], at[1], at[2])) continue;
    SDL_RenderFlush(renderer_);
    if (mode == SDL_BLENDMODE_NONE) {
      fillTriangle(target_, clip_, triangle_, color);
    } else {
      blendTriangle(target_, clip_, triangle_, color, {a.color.a, b.color.a, c.color.a});
    }
  }
  send(vertices, indices.data() + run, indices.size() - run, mode);
}

void SoftwareShapes::send(const std::vector<SDL_Vertex>& vertices, const int* indices,
                          std::size_t count, SDL_BlendMode mode) {
  if (count == 0) return;
  SDL_SetRenderDrawBlendMode(renderer_, mode);
  SDL_RenderGeometry(renderer_, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                     indices, static_cast<int>(count));
}

}  // namespace sea
