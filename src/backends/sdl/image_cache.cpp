/*
 * Decodes each picture on first use and keeps the resulting texture until the cache is destroyed,
 * which must happen while the renderer still exists.
 */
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
  std::string error;
  const Texture made = blendedTexture(
      renderer_, decodePng(image->bytes.data(), image->bytes.size(), error), SDL_ScaleModeLinear);
  if (!made.texture) {
    if (error.empty()) error = SDL_GetError();
    const std::string warning = "the image '" + image->name + "' cannot be drawn: " + error;
    if (warn_) {
      warn_(warning);
    } else {
      std::fprintf(stderr, "sea-escape: warning: %s\n", warning.c_str());
    }
  }
  // Failures are stored too, so a bad picture is neither decoded nor warned about again. Map
  // entries stay put, so returned references survive later insertions.
  return textures_.emplace(image, made).first->second;
}

}  // namespace sea
