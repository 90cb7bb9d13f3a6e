#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "backends/sdl/fonts.h"
#include "backends/sdl/painter.h"
#include "runtime/runtime.h"

namespace sea {

// Frames drawn without a display: a software renderer on a surface of its own, with the same
// painter as the window, drawn once at the surface's size (the painter's fringes smooth the
// edges).
class OffscreenCanvas {
 public:
  // Null with `error` set when the surface or the renderer cannot be made.
  static std::unique_ptr<OffscreenCanvas> create(Fonts& fonts, int width, int height,
                                                 std::string& error);
  ~OffscreenCanvas();
  OffscreenCanvas(const OffscreenCanvas&) = delete;
  OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

  void paint(Runtime& runtime, bool hotspots = false, const ServiceScreen& services = {});
  // One draw list on a canvas of the given size, fitted to the surface.
  void paintList(const DrawList& list, float canvasWidth, float canvasHeight);
  Painter& painter() { return *painter_; }
  TextCache& textCache() { return *text_; }
  SDL_Surface* surface() { return surface_; }
  // The pixel at (x, y) as 0xRRGGBB.
  std::uint32_t pixel(int x, int y) const;
  // Writes the surface as a PNG; an error text, empty on success.
  std::string savePng(const std::string& path);

 private:
  OffscreenCanvas() = default;

  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<TextCache> text_;
  std::unique_ptr<Painter> painter_;
};

// The driver's screenshots: the current screen at its own size (the canvas's, and the banner
// strips' while banners are up), with the services' panels over it. The fonts are looked up at
// the first screenshot.
class Screenshots {
 public:
  // Warnings about fonts and pictures go to `warn`, or to standard error without one.
  explicit Screenshots(std::function<void(const std::string&)> warn = nullptr)
      : warn_(std::move(warn)) {}
  // Writes a PNG; an error text, empty on success.
  std::string write(Runtime& runtime, const std::string& path, const ServiceScreen& services = {});
  // The bytes the screenshots hold between calls: the canvas's pixels and the text cache's.
  std::size_t heldBytes() const;

 private:
  std::function<void(const std::string&)> warn_;
  std::unique_ptr<Fonts> fonts_;
  std::unique_ptr<OffscreenCanvas> canvas_;
};

}  // namespace sea
