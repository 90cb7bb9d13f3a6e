/*
 * Uploads a surface and makes the texture ready for alpha blending, copying the size out first
 * because the surface is gone once SDL_FreeSurface has run.
 */
#include "backends/sdl/sized_texture.h"

namespace sea {

SizedTexture blendedTexture(SDL_Renderer* renderer, SDL_Surface* surface, SDL_ScaleMode scale) {
  SizedTexture made;
  if (!surface) return made;
  made.texture = SDL_CreateTextureFromSurface(renderer, surface);
  made.w = surface->w;
  made.h = surface->h;
  SDL_FreeSurface(surface);
  if (made.texture) {
    SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(made.texture, scale);
  }
  return made;
}

}  // namespace sea
