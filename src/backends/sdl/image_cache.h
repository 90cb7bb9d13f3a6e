#pragma once

#include <SDL.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "backends/sdl/sized_texture.h"
#include "runtime/draw_list.h"

namespace sea {

// The scene's PNG pictures as textures of one renderer, decoded by libpng the first time
// each is drawn. A picture that does not decode draws nothing, with a warning once: to standard
// error, or to whoever setWarning names.
class ImageCache {
 public:
  using Texture = SizedTexture;

  explicit ImageCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~ImageCache();
  ImageCache(const ImageCache&) = delete;
  ImageCache& operator=(const ImageCache&) = delete;

  const Texture& texture(const std::shared_ptr<const ImageFile>& image);
  void setWarning(std::function<void(const std::string&)> warn) { warn_ = std::move(warn); }

 private:
  SDL_Renderer* renderer_;
  std::function<void(const std::string&)> warn_;
  // Holding each file keeps its address from being reused by another while it is cached.
  std::map<std::shared_ptr<const ImageFile>, Texture> textures_;
};

}  // namespace sea
