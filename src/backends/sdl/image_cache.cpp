#include "backends/sdl/image_cache.h"

#include <cstdio>

#include "backends/sdl/png_file.h"

namespace sea {

ImageCache::~ImageCache() {
  for (auto& [image, texture] : textures_) {
    if (texture.texture) SDL_DestroyTexture(texture.texture);
  }
}

const ImageCache::Texture& ImageCache::texture(const std::shared_ptr<const ImageFile>& image) {
  auto it = textures_.find(image);
  if (it != textures_.end()) return it->second;
  Texture made;
  std::string error;
  SDL_Surface* surface = decodePng(image->bytes.data(), image->bytes.size(), error);
  if (surface) {
    made.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    made.w = surface->w;
    made.h = surface->h;
    SDL_FreeSurface(surface);
  }
  if (made.texture) {
    SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(made.texture, SDL_ScaleModeLinear);
  } else {
    if (error.empty()) error = SDL_GetError();
    const std::string warning = "the image '" + image->name + "' cannot be drawn: " + error;
    if (warn_) {
      warn_(warning);
    } else {
      std::fprintf(stderr, "sea-escape: warning: %s\n", warning.c_str());
    }
  }
  return textures_.emplace(image, made).first->second;
}

}  // namespace sea
