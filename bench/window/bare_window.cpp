// The floor the game's window is measured against: a bare SDL2 program that opens a window of
// the game's default size with the same flags and renderer request, clears it and shows it. With
// `--move`, it draws a moving box every frame (the cost of a frame that changes); with `--fade`,
// a picture the size of the window kept in a texture and a box fading in and out above it (the
// least a frame costs that changes something on top of a whole picture); without either, it waits
// for events like a still view.

#include <SDL.h>

#include <algorithm>
#include <cstring>

int main(int argc, char** argv) {
  const bool fade = argc > 1 && std::strcmp(argv[1], "--fade") == 0;
  const bool move = fade || (argc > 1 && std::strcmp(argv[1], "--move") == 0);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  // The game's default: 960 pixels tall or nine tenths of the usable screen, portrait 9:16.
  SDL_Rect usable;
  int h = 960;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0)
    h = std::min(h, usable.h * 9 / 10);
  int w = h * 1080 / 1920;
  SDL_Window* window =
      SDL_CreateWindow("Bare window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) return 1;
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) return 1;
  SDL_Texture* picture = nullptr;
  if (fade) {
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer, &outW, &outH);
    picture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, outW, outH);
    if (!picture) return 1;
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
    SDL_SetRenderTarget(renderer, picture);
    SDL_SetRenderDrawColor(renderer, 246, 201, 138, 255);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawColor(renderer, 42, 127, 176, 255);
    SDL_Rect sea{0, outH / 2, outW, outH / 2};
    SDL_RenderFillRect(renderer, &sea);
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  }
  bool quit = false;
  int frame = 0;
  while (!quit) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    if (fade) {
      SDL_RenderCopy(renderer, picture, nullptr, nullptr);
      SDL_SetRenderDrawColor(renderer, 255, 255, 255, static_cast<Uint8>(frame * 8 % 256));
      SDL_Rect box{w / 4, h / 3, w / 2, h / 3};
      SDL_RenderFillRect(renderer, &box);
    } else if (move) {
      SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
      SDL_Rect box{frame % w, h / 2, w / 8, w / 8};
      SDL_RenderFillRect(renderer, &box);
    }
    SDL_RenderPresent(renderer);
    ++frame;
    // The next frame 1/60 s after this one, as the game paces its frames; events meanwhile.
    const Uint64 due = SDL_GetTicks64() + 16;
    SDL_Event event;
    while (!quit) {
      const Uint64 now = SDL_GetTicks64();
      if (move && now >= due) break;
      const int wait = move ? static_cast<int>(due - now) : -1;
      if (!SDL_WaitEventTimeout(&event, wait)) continue;
      quit = event.type == SDL_QUIT;
      if (!move) break;
    }
  }
  if (picture) SDL_DestroyTexture(picture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
