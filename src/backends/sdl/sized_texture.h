#pragma once

#include <SDL.h>

namespace sea {

// A texture with its size in pixels; a null texture draws nothing.
struct SizedTexture {
  SDL_Texture* texture = nullptr;
  int w = 0, h = 0;
};

// The surface as a blended texture of `renderer`, filtered by `scale` when drawn at another
// size. The surface is freed; a null surface, or one that cannot be uploaded, gives a null
// texture of its size.
SizedTexture blendedTexture(SDL_Renderer* renderer, SDL_Surface* surface, SDL_ScaleMode scale);

}  // namespace sea
