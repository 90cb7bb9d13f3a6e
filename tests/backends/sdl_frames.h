#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "backends/sdl/font_lookup.h"
#include "backends/sdl/offscreen.h"
#include "backends/sdl_ink.h"

namespace sea::test {

// Frames of a running scene drawn off-screen, as images for pixel checks. The fonts are looked
// up once for every test that draws.
class OffscreenFrames {
 public:
  // The fonts; null, with the reason in `error`, when none can be opened.
  static Fonts* fonts(std::string& error) {
    static std::string failure;
    static const std::unique_ptr<Fonts> opened = [] {
      FontLookup lookup = findFonts();
      if (!lookup.files) {
        failure = lookup.error;
        return std::unique_ptr<Fonts>();
      }
      return Fonts::open(*lookup.files, failure);
    }();
    error = failure;
    return opened.get();
  }

  Image paint(Runtime& runtime, int w = 1080, int h = 1920, bool hotspots = false) {
    std::string error;
    Fonts* opened = fonts(error);
    if (opened && (!canvas_ || canvas_->surface()->w != w || canvas_->surface()->h != h))
      canvas_ = OffscreenCanvas::create(*opened, w, h, error);
    Image image{w, h, {}};
    EXPECT_TRUE(canvas_) << error;
    if (!canvas_) return image;
    canvas_->paint(runtime, hotspots);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x)
        image.pixels.push_back(canvas_->pixel(x, y));
    }
    return image;
  }

  // The canvas of the last frame painted.
  OffscreenCanvas& canvas() { return *canvas_; }

 private:
  std::unique_ptr<OffscreenCanvas> canvas_;
};

}  // namespace sea::test
