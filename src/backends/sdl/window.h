#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "backends/sdl/fonts.h"
#include "backends/sdl/kept_layers.h"
#include "backends/sdl/key_names.h"
#include "backends/sdl/painter.h"
#include "backends/services/service_panels.h"
#include "runtime/runtime.h"

namespace sea {

struct WindowSettings {
  bool fullscreen = false;
  int width = 0, height = 0;  // 0: fit the screen
  bool vsync = true;          // off only to measure drawing
  bool shown = true;          // false: shown when the game starts running in it
};

// The game's window. Draws the runtime's scene letterboxed into it, with banner strips above
// and below and the services' panels over it, turns mouse and touch presses into canvas
// presses, plays by keys and gamepads (runtime/keyboard_focus.h), toggles fullscreen (F11,
// Alt+Enter), marks the hotspots while H is held, reports
// going into and out of the background, and runs 60 frames a second while anything changes,
// drawing only frames that differ; on a still view it sleeps until input arrives or something
// is due. Closing, it gives changes still waiting for the save file a last chance, on screen.
class GameWindow {
 public:
  // Null with `error` set when no window can be opened.
  static std::unique_ptr<GameWindow> open(const WindowSettings& settings, std::string& error);
  // The fonts its texts are drawn with, before it runs; they outlive the window.
  void useFonts(Fonts& fonts);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // Runs frames on the monotonic clock until the window is closed, with what the services
  // show drawn over the game and taking the presses meant for it. `onShown` is called once the
  // first frame is on screen.
  void run(const std::function<Runtime&()>& runtime, ServiceControls& services,
           const std::function<void()>& onShown = {});
  // Where a canvas point shows now, in window coordinates, as a pointer would press it; none
  // while the window has no size. Game thread only.
  std::optional<Point> windowPoint(float canvasX, float canvasY) const;
  // Draws the runtime's scene and the services' overlay into the window and shows it.
  void drawFrame(Runtime& runtime);

 private:
  GameWindow() = default;

  void drawFrame(const ScreenFrame& screen);
  // At exit, changes still waiting for the save file get their last chance, and the window
  // says so and how it went.
  void finishSaving(Runtime& runtime);
  // When the game or the services next have something due, on the runtime's clock.
  std::optional<double> nextWake(Runtime& runtime) const;

  void handle(const SDL_Event& event, Runtime& runtime);
  // A press at a point of the window (in window coordinates); with `drag`, only a slider
  // already held moves.
  void pressAt(float x, float y, bool drag, Runtime& runtime);
  void toggleFullscreen();
  // A key or gamepad button the game knows by name, handed to its focus and key actions.
  void keyAction(const std::optional<KeyAction>& action, Runtime& runtime);
  // Where the canvas and the banner strips sit in the output now.
  ScreenLayout layout() const;
  // Minimised or without focus, the app is in the background.
  void setPaused(bool paused, Runtime& runtime);
  // What the first frame does not need waits until it is on screen: the window's least size,
  // its icon and gamepads.
  void finishOpening(const std::function<void()>& onShown);
  void setIcon();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  Fonts* fonts_ = nullptr;
  bool opened_ = false;
  std::unique_ptr<TextCache> text_;
  std::unique_ptr<Painter> painter_;
  std::unique_ptr<KeptLayers> layers_;
  bool quit_ = false;
  bool hotspots_ = false;
  bool stale_ = true;  // the window needs drawing whatever the scene
  const Node* heldSlider_ = nullptr;
  std::unique_ptr<Gamepads> gamepads_;
  ServiceControls* services_ = nullptr;
  bool paused_ = false;
};

}  // namespace sea
