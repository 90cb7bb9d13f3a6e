#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "backends/sdl/painter.h"

namespace sea {

// The bottom of the picture that stayed the same from one drawn frame to the next, kept drawn
// in a texture of the output's size: a frame that changes only above it (a fade or a tween of
// something on top) is drawn as that texture and the primitives above it, instead of again
// from the bottom.
class KeptLayers {
 public:
  explicit KeptLayers(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~KeptLayers();
  KeptLayers(const KeptLayers&) = delete;
  KeptLayers& operator=(const KeptLayers&) = delete;

  // One whole screen on an output of this size, as paintFrame draws it.
  void paint(Painter& painter, const ScreenFrame& screen, int outputWidth, int outputHeight);
  // Forgets what is kept (the renderer lost its textures).
  void drop();

  // How many primitives the last frame took from the texture.
  std::size_t reused() const { return reused_; }

 private:
  bool holds(const std::vector<std::uint64_t>& signatures, int w, int h,
             const ViewTransform& view) const;
  // Draws the first `count` primitives of the frame, whose signatures these are, into the texture.
  void keep(Painter& painter, const FrameDrawData& frame,
            const std::vector<std::uint64_t>& signatures, std::size_t count, int w, int h,
            const ViewTransform& view);

  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  int width_ = 0, height_ = 0;
  ViewTransform view_;
  std::vector<std::uint64_t> kept_;  // signatures of the primitives in the texture
  std::vector<std::uint64_t> last_;  // of the last frame drawn
  ViewTransform lastView_;
  std::size_t reused_ = 0;
};

}  // namespace sea
