#include "backends/sdl/image_cache.h"

#include <SDL_image.h>

#include <cstdio>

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
  SDL_RWops* stream =
      SDL_RWFromConstMem(image->bytes.data(), static_cast<int>(image->bytes.size()));
  SDL_Surface* surface = stream ? IMG_LoadPNG_RW(stream) : nullptr;
  if (stream) SDL_RWclose(stream);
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
    const std::string warning =
        "the image '" + image->name + "' cannot be drawn: " + std::string(IMG_GetError());
    if (warn_) {
      warn_(warning);
    } else {
      std::fprintf(stderr, "sea-escape: warning: %s\n", warning.c_str());
    }
  }
  return textures_.emplace(image, made).first->second;
}

}  // namespace sea
