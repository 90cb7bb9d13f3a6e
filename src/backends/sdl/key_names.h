#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

namespace sea {

// A key as the game names it (runtime/key_input.h), or none for a key it has no name for.
std::optional<std::string> keyName(const SDL_Keysym& key);
// A game controller button as the game names it, or none.
std::optional<std::string> padButtonName(Uint8 button);

// The game controllers plugged in, opened as they arrive and closed as they leave.
class Gamepads {
 public:
  Gamepads();
  ~Gamepads();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;
  // Follows SDL_CONTROLLERDEVICEADDED and SDL_CONTROLLERDEVICEREMOVED.
  void handle(const SDL_Event& event);

 private:
  bool started_ = false;
  std::vector<SDL_GameController*> open_;
};

}  // namespace sea
