/*
 * Draws screens into memory and saves them as PNG files. OffscreenCanvas ties a surface, a
 * software renderer on it, a text cache and a painter together; each paint ends with a present,
 * after which the surface can be read by pixel or savePng. Screenshots keeps one such canvas and
 * the fonts between calls, so that later screenshots reuse them.
 */
#include "backends/sdl/offscreen.h"

#include "backends/sdl/png_file.h"

namespace sea {

std::unique_ptr<OffscreenCanvas> OffscreenCanvas::create(Fonts& fonts, int width, int height,
                                                         std::string& error) {
  std::unique_ptr<OffscreenCanvas> c(new OffscreenCanvas());
  c->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (c->surface_) c->renderer_ = SDL_CreateSoftwareRenderer(c->surface_);
  // One check covers both failures: without a surface the renderer stays null too. The destructor
  // frees whichever was made.
  if (!c->renderer_) {
    error = std::string("cannot draw off-screen: ") + SDL_GetError();
    return nullptr;
  }
  c->text_ = std::make_unique<TextCache>(c->renderer_, fonts);
  c->painter_ = std::make_unique<Painter>(c->renderer_, *c->text_);
  return c;
}

OffscreenCanvas::~OffscreenCanvas() {
  // The painter refers to the text cache and both use the renderer, which draws into the surface,
  // so they go in the reverse order of their making.
  painter_.reset();
  text_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenCanvas::paint(Runtime& runtime, bool hotspots, const ServiceScreen& services) {
  paintFrame(*painter_, composeScreen(runtime.drawData(hotspots), services, runtime.translation()),
             surface_->w, surface_->h);
  // SDL queues drawing commands; presenting carries them out, so the surface holds the frame only
  // after this.
  SDL_RenderPresent(renderer_);
}

void OffscreenCanvas::paintList(const DrawList& list, float canvasWidth, float canvasHeight) {
  painter_->begin(surface_->w, surface_->h, canvasWidth, canvasHeight);
  painter_->drawList(list, 0, 0, {});
  painter_->end();
  SDL_RenderPresent(renderer_);
}

std::uint32_t OffscreenCanvas::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
  // The pitch is in bytes and may exceed the row's pixels, so the row is found with a byte pointer
  // before indexing by pixel.
  const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
  std::uint32_t argb = reinterpret_cast<const std::uint32_t*>(row)[x];
  return argb & 0xFFFFFF;
}

std::string OffscreenCanvas::savePng(const std::string& path) {
  return writePngFile(surface_, path);
}

std::size_t Screenshots::heldBytes() const {
  if (!canvas_) return 0;
  SDL_Surface* s = canvas_->surface();
  return static_cast<std::size_t>(s->pitch) * static_cast<std::size_t>(s->h) +
         canvas_->textCache().bytes();
}

std::string Screenshots::write(Runtime& runtime, const std::string& path,
                               const ServiceScreen& services) {
  if (!fonts_) {
    FontLookup lookup = findFonts();
    if (!lookup.files) return lookup.error;
    std::string error;
    fonts_ = Fonts::open(*lookup.files, error);
    // A failure leaves fonts_ null, so the next screenshot looks for the fonts again.
    if (!fonts_) return error;
  }
  const int width = static_cast<int>(kCanvasWidth);
  const int height = static_cast<int>(screenHeight(services));
  // The canvas is made anew only when the size changes, such as when the services change the
  // screen's height. If that fails, canvas_ is null and the next call tries again.
  if (!canvas_ || canvas_->surface()->w != width || canvas_->surface()->h != height) {
    std::string error;
    canvas_ = OffscreenCanvas::create(*fonts_, width, height, error);
    if (!canvas_) return error;
    if (warn_) {
      fonts_->setWarning(warn_);
      canvas_->painter().setWarning(warn_);
    }
  }
  canvas_->paint(runtime, false, services);
  return canvas_->savePng(path);
}

}  // namespace sea
