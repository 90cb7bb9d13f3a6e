/*
 * Compares each frame's primitive signatures with the last frame's and keeps a long enough shared
 * bottom in a texture. Later frames that start with the kept signatures, at the same size and
 * view, copy the texture and draw only the rest. Where nothing can be kept, the frame is drawn
 * whole.
 */
#include "backends/sdl/kept_layers.h"

#include <algorithm>

#include "backends/portable/frame_signature.h"

namespace sea {
namespace {

// A texture is worth drawing instead of primitives when it stands for many of them.
constexpr std::size_t kFewest = 4;

bool sameView(const ViewTransform& a, const ViewTransform& b) {
  return a.scale == b.scale && a.offsetX == b.offsetX && a.offsetY == b.offsetY &&
         a.canvasWidth == b.canvasWidth && a.canvasHeight == b.canvasHeight;
}

}  // namespace

KeptLayers::~KeptLayers() {
  drop();
}

void KeptLayers::drop() {
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  kept_.clear();
  last_.clear();
}

bool KeptLayers::holds(const std::vector<std::uint64_t>& signatures, int w, int h,
                       const ViewTransform& view) const {
  // The kept signatures must be a prefix of the frame's. The size check comes first so that the
  // comparison cannot run past the end.
  return texture_ && !kept_.empty() && w == width_ && h == height_ && sameView(view, view_) &&
         kept_.size() <= signatures.size() &&
         std::equal(kept_.begin(), kept_.end(), signatures.begin());
}

void KeptLayers::keep(Painter& painter, const FrameDrawData& frame,
                      const std::vector<std::uint64_t>& signatures, std::size_t count, int w, int h,
                      const ViewTransform& view) {
  if (!texture_ || w != width_ || h != height_) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    kept_.clear();
    if (!texture_) return;
    // The copy replaces the output's pixels, alpha included, instead of blending with them.
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    width_ = w;
    height_ = h;
  }
  if (SDL_SetRenderTarget(renderer_, texture_) != 0) {
    drop();
    return;
  }
  painter.begin(w, h);
  painter.setView(view);
  painter.draw(frame, 0, count);
  painter.end();
  SDL_SetRenderTarget(renderer_, nullptr);
  view_ = view;
  // Recorded only after drawing, so kept_ describes what the texture holds.
  kept_.assign(signatures.begin(), signatures.begin() + static_cast<std::ptrdiff_t>(count));
}

void KeptLayers::paint(Painter& painter, const ScreenFrame& screen, int w, int h) {
  const ViewTransform view = ViewTransform::fit(w, h, screen.width, screen.height);
  const FrameDrawData& frame = screen.draw;
  std::vector<std::uint64_t> signatures = primitiveSignatures(frame);
  // What this frame shares from the bottom with the last one drawn.
  std::size_t same = 0;
  if (sameView(view, lastView_)) {
    auto [a, b] = std::mismatch(signatures.begin(), signatures.end(), last_.begin(), last_.end());
    same = static_cast<std::size_t>(a - signatures.begin());
  }
  // At least 4 primitives and half the frame must match: of 10, 5 are enough but 4 are not. A
  // texture that still fits is left alone, even if more now matches.
  if (!holds(signatures, w, h, view) && same >= kFewest && same * 2 >= signatures.size())
    keep(painter, frame, signatures, same, w, h, view);
  last_ = std::move(signatures);
  lastView_ = view;
  // Checked again, since keep may have failed; 0 then leads to a full drawing.
  reused_ = holds(last_, w, h, view) ? kept_.size() : 0;
  if (reused_ == 0) return paintFrame(painter, screen, w, h);
  painter.begin(w, h);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  painter.setView(view);
  painter.draw(frame, reused_);
  painter.end();
}

}  // namespace sea
