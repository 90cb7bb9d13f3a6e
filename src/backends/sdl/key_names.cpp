/*
 * Turns SDL keys and controller buttons into the names the game uses, and keeps plugged-in
 * controllers open. The two naming functions hold no state and give no value for input without a
 * name. Gamepads starts SDL's controller subsystem and then depends on handle being given the
 * device events: each arrival opens a controller, each removal closes it, and the destructor
 * closes the rest.
 */
#include "backends/sdl/key_names.h"

#include <algorithm>

namespace sea {

std::optional<std::string> keyName(const SDL_Keysym& key) {
  SDL_Keycode k = key.sym;
  if (k >= SDLK_0 && k <= SDLK_9) return std::string(1, static_cast<char>('0' + (k - SDLK_0)));
  // SDL numbers the keypad's 1 to 9 in a row, so the count starts at '1': SDLK_KP_3 gives '1' + 2,
  // "3".
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9)
    return std::string(1, static_cast<char>('1' + (k - SDLK_KP_1)));
  if (k >= SDLK_a && k <= SDLK_z) return std::string(1, static_cast<char>('A' + (k - SDLK_a)));
  if (k >= SDLK_F1 && k <= SDLK_F12) return "F" + std::to_string(1 + (k - SDLK_F1));
  switch (k) {
    case SDLK_LEFT:
      return "Left";
    case SDLK_RIGHT:
      return "Right";
    case SDLK_UP:
      return "Up";
    case SDLK_DOWN:
      return "Down";
    case SDLK_TAB:
      return (key.mod & KMOD_SHIFT) ? "Shift+Tab" : "Tab";
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return "Enter";
    case SDLK_SPACE:
      return "Space";
    case SDLK_ESCAPE:
      return "Escape";
    case SDLK_BACKSPACE:
      return "Backspace";
    default:
      return std::nullopt;
  }
}

std::optional<std::string> padButtonName(Uint8 button) {
  const char* name =
      SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button));
  if (!name) return std::nullopt;
  return std::string(name);
}

Gamepads::Gamepads() {
  // Without the subsystem (no joystick support in this SDL) the game plays without gamepads.
  started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

Gamepads::~Gamepads() {
  // Controllers are closed while their subsystem is still running.
  for (SDL_GameController* c : open_)
    SDL_GameControllerClose(c);
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Gamepads::handle(const SDL_Event& e) {
  if (!started_) return;
  if (e.type == SDL_CONTROLLERDEVICEADDED) {
    if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) open_.push_back(c);
  } else if (e.type == SDL_CONTROLLERDEVICEREMOVED) {
    // An added event carries a device index, a removed one an instance id, so the pointer is
    // looked up differently here. Null or an unknown pointer is not in the list and is ignored.
    SDL_GameController* gone = SDL_GameControllerFromInstanceID(e.cdevice.which);
    auto it = std::find(open_.begin(), open_.end(), gone);
    if (it == open_.end()) return;
    SDL_GameControllerClose(*it);
    open_.erase(it);
  }
}

}  // namespace sea
