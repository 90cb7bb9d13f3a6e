// The floor the game's window is measured against: a bare SDL2 program that opens a window of
// the game's default size with the same flags and renderer request, clears it and shows it. With
// `--move`, it draws a moving box every frame (the cost of a frame that changes); without, it
// waits for events like a still view.

#include <SDL.h>

#include <algorithm>
#include <cstring>

int main(int argc, char** argv) {
  const bool move = argc > 1 && std::strcmp(argv[1], "--move") == 0;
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
  bool quit = false;
  int frame = 0;
  while (!quit) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    if (move) {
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
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
