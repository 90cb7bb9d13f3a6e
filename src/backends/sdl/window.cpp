/*
 * Puts the game in an SDL window and drives it, from pacing frames and passing on input to waiting
 * for saves at exit. open() makes the window and renderer; useFonts() must follow before anything
 * is drawn, since it makes the painter. Each pass of run() waits for an event or the next due
 * time, advances the runtime, combines its picture with the services' overlay, and draws only if
 * the picture's signature changed or stale_ is set. Event handlers steer the loop through stale_
 * and quit_.
 */
#include "backends/sdl/window.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>

#include "backends/portable/frame_signature.h"
#include "backends/sdl/offscreen.h"
#include "runtime/scene.h"

namespace sea {
namespace {

constexpr const char* kTitle = "Sea Escape (海からの脱出)";
constexpr double kFrameSeconds = 1.0 / 60;
// Frames in a row that change nothing before the loop sleeps until something is due.
constexpr int kStillFramesToSleep = 2;
constexpr int kDefaultHeight = 960;
// At exit, how long changes still waiting for the save file wait for it, and how long the
// window then says that some could not be written: about 3 s in all, however many there are.
constexpr int kExitWaitMs = 2000;
constexpr Uint32 kLostNoticeMs = 1000;

// The default window: portrait, as tall as 960 pixels or nine tenths of the usable screen.
void defaultSize(int& w, int& h) {
  SDL_Rect usable;
  h = kDefaultHeight;
  // Without usable bounds the height stays 960. With 800 usable pixels it becomes 720; with 1080
  // the limit is 972, so 960 stands.
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0)
    h = std::min(h, usable.h * 9 / 10);
  w = static_cast<int>(std::lround(h * kCanvasWidth / kCanvasHeight));
}

// The icon: sky, sea and the whale.
DrawList iconPicture() {
  DrawList list(4);
  list[0].color = {0.5f, 0.78f, 0.91f, 1};
  list[0].w = list[0].h = 128;
  list[1].color = {0.12f, 0.44f, 0.62f, 1};
  list[1].y = 80;
  list[1].w = 128;
  list[1].h = 48;
  list[2].kind = DrawOp::Kind::Circle;
  list[2].color = {1, 0.96f, 0.76f, 1};
  list[2].x = 104;
  list[2].y = 22;
  list[2].radius = 14;
  list[3].kind = DrawOp::Kind::Emoji;
  list[3].text = "🐋";
  list[3].x = 8;
  list[3].y = 24;
  list[3].w = list[3].h = 104;
  return list;
}

}  // namespace

std::unique_ptr<GameWindow> GameWindow::open(const WindowSettings& settings, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot open a window (is there a display?): ") + SDL_GetError();
    return nullptr;
  }
  // Without a display SDL falls back to drivers that show nothing; use them only on request.
  std::string driver = SDL_GetCurrentVideoDriver();
  const char* wanted = std::getenv("SDL_VIDEODRIVER");
  // The variable must name the very driver in use: SDL_VIDEODRIVER=dummy lets dummy through, while
  // dummy chosen by fallback is refused.
  if ((driver == "offscreen" || driver == "dummy") && !(wanted && driver == wanted)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    error =
        "cannot open a window: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); "
        "use --driver to play without one";
    return nullptr;
  }
  // From here the destructor undoes SDL_InitSubSystem, so a later failure only returns null.
  std::unique_ptr<GameWindow> w(new GameWindow());
  int width = settings.width, height = settings.height;
  // One zero replaces both: 800 by 0 gives the default size, not a window 800 wide.
  if (width == 0 || height == 0) defaultSize(width, height);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (!settings.shown) flags |= SDL_WINDOW_HIDDEN;
  w->window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                height, flags);
  if (w->window_) {
    w->renderer_ = SDL_CreateRenderer(
        w->window_, -1,
        SDL_RENDERER_ACCELERATED | (settings.vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
    if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!w->renderer_) {
    // Copied before the return destroys `w`, whose clean-up calls into SDL again.
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  w->layers_ = std::make_unique<KeptLayers>(w->renderer_);
  return w;
}

void GameWindow::useFonts(Fonts& fonts) {
  fonts_ = &fonts;
  // The painter is given the text cache, so the cache is made first. drawFrame() uses painter_
  // without a null check.
  text_ = std::make_unique<TextCache>(renderer_, fonts);
  painter_ = std::make_unique<Painter>(renderer_, *text_);
}

GameWindow::~GameWindow() {
  // What was made with the renderer goes before it, and the renderer before the window. Left to
  // automatic member destruction, these would go only after SDL's video was shut down.
  gamepads_.reset();
  layers_.reset();
  painter_.reset();
  text_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GameWindow::finishOpening(const std::function<void()>& onShown) {
  opened_ = true;
  SDL_SetWindowMinimumSize(window_, 180, 320);
  setIcon();
  gamepads_ = std::make_unique<Gamepads>();
  if (onShown) onShown();
}

void GameWindow::setIcon() {
  std::string error;
  auto canvas = OffscreenCanvas::create(*fonts_, 128, 128, error);
  if (!canvas) return;
  canvas->paintList(iconPicture(), 128, 128);
  // SDL copies the surface, so the canvas may go when this returns.
  SDL_SetWindowIcon(window_, canvas->surface());
}

void GameWindow::run(const std::function<Runtime&()>& runtime, ServiceControls& services,
                     const std::function<void()>& onShown) {
  services_ = &services;
  SDL_ShowWindow(window_);
  // Work posted from another thread (a reward at the end of a countdown) wakes the loop.
  const Uint32 wakeEvent = SDL_RegisterEvents(1);
  // handle() ignores this event type: its arrival is enough to end the wait. SDL allows pushing
  // events from other threads.
  services.setWake([wakeEvent] {
    SDL_Event wake{};
    wake.type = wakeEvent;
    SDL_PushEvent(&wake);
  });
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  auto seconds = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
  double due = 0;  // of the next frame while awake
  bool awake = true;
  int stillFrames = 0;
  std::uint64_t drawn = 0, lastState = 0;
  while (!quit_) {
    // Awake, the next frame is due 1/60 s after the last; asleep on a still view, at the next
    // timed step or service work, or never: input and posted work wake it.
    std::optional<double> wakeAt = awake ? std::optional<double>(due) : nextWake(runtime());
    // Rounded up: with 0.4 ms left, rounding down would give 0 and spin without sleeping until the
    // time came. A time already past gives 0, a poll, and no time gives -1, which waits for an
    // event however long it takes.
    int wait = wakeAt ? std::max(0, static_cast<int>(std::ceil((*wakeAt - seconds()) * 1000))) : -1;
    SDL_Event event;
    // The first frame goes on screen before any event is looked at.
    bool woken = opened_ && SDL_WaitEventTimeout(&event, wait);
    if (woken) {
      // Asleep, the game's clock stopped at the last frame: it is brought to now first, so that
      // a press starts what it starts at the moment it happens.
      if (!awake) runtime().frame(seconds());
      handle(event, runtime());
      while (SDL_PollEvent(&event))
        handle(event, runtime());
    }
    double now = seconds();
    if (quit_) break;
    // Awake, an event before `due` is handled but its frame waits for `due`, which holds the rate
    // to 60 a second. Asleep, an event leads straight to a frame; only a wait that ended early
    // without one is repeated.
    if (awake ? now < due : !woken && wakeAt && now < *wakeAt) continue;
    runtime().frame(now);
    // Counting from `due` keeps small delays from adding up: a frame due at 1.000 and run at 1.004
    // puts the next at about 1.017, not 1.021. When more than a frame behind, max() takes `now`,
    // so missed frames are skipped rather than run in a burst.
    due = awake ? std::max(due + kFrameSeconds, now) : now + kFrameSeconds;
    const ServiceScreen services = services_->screen();
    ScreenFrame screen =
        composeScreen(runtime().drawData(hotspots_), services, runtime().translation());
    std::uint64_t shown = frameSignature(screen.draw);
    if (stale_ || shown != drawn) {
      drawFrame(screen);
      drawn = shown;
      stale_ = false;
      if (!opened_) finishOpening(onShown);
    }
    // What the frame keeps under a cover counts too: a fade under it goes on until it is done.
    std::uint64_t state = frameSignature(
        composeScreen(runtime().drawData(false, Covered::Kept), services, runtime().translation())
            .draw);
    // A changed frame sets 0 and the two alike after it make 1 and 2; at 2 the loop may sleep,
    // unless the runtime is still animating.
    stillFrames = state == lastState ? stillFrames + 1 : 0;
    lastState = state;
    awake = stillFrames < kStillFramesToSleep || runtime().animating();
  }
  // Cleared first, so work posted during shutdown pushes no events for a loop that has ended.
  services.setWake(nullptr);
  finishSaving(runtime());
  runtime().shutdown();
}

void GameWindow::finishSaving(Runtime& runtime) {
  SaveNotice& notice = runtime.saveNotice();
  if (!notice.closing()) return;
  // Drawn before the wait, which blocks, so the notice is on screen meanwhile, then drawn again to
  // show the outcome.
  drawFrame(runtime);
  notice.finishClosing(kExitWaitMs);
  drawFrame(runtime);
  if (notice.state() == SaveNotice::State::Lost) SDL_Delay(kLostNoticeMs);
}

std::optional<double> GameWindow::nextWake(Runtime& runtime) const {
  // Times of 12.0 and 10.5 give 10.5. If one side has nothing due the other decides; with neither,
  // the loop sleeps until an event.
  std::optional<double> game = runtime.nextDue(), service = services_->nextDue();
  if (game && service) return std::min(*game, *service);
  return game ? game : service;
}

// The reverse of the conversion in pressAt(): canvas to output pixels, then to window coordinates.
// In a 400-wide window with 800 output pixels, output x 300 becomes 150.
std::optional<Point> GameWindow::windowPoint(float canvasX, float canvasY) const {
  int ww = 0, wh = 0, ow = 0, oh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  if (ow <= 0 || oh <= 0) return std::nullopt;
  Point output = layout().canvas.toOutput(canvasX, canvasY);
  return Point{output.x * static_cast<float>(ww) / static_cast<float>(ow),
               output.y * static_cast<float>(wh) / static_cast<float>(oh)};
}

ScreenLayout GameWindow::layout() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return layoutScreen(w, h, services_ ? services_->screen() : ServiceScreen{});
}

void GameWindow::drawFrame(Runtime& runtime) {
  drawFrame(composeScreen(runtime.drawData(hotspots_),
                          services_ ? services_->screen() : ServiceScreen{},
                          runtime.translation()));
}

void GameWindow::drawFrame(const ScreenFrame& screen) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  if (!opened_) painter_->prepareFirst(screen, w, h);
  layers_->paint(*painter_, screen, w, h);
  SDL_RenderPresent(renderer_);
}

void GameWindow::setPaused(bool paused, Runtime& runtime) {
  // Minimising can bring both a minimised and a focus-lost event; the runtime is told only of the
  // first.
  if (paused == paused_) return;
  paused_ = paused;
  runtime.pause(paused);
}

void GameWindow::handle(const SDL_Event& e, Runtime& runtime) {
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      // Set for every window event: a resized or uncovered window needs drawing even when the
      // picture's signature is the same.
      stale_ = true;
      if (e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
          e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        setPaused(true, runtime);
      } else if (e.window.event == SDL_WINDOWEVENT_RESTORED ||
                 e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        setPaused(false, runtime);
      }
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      // The contents of render targets are lost here, so kept layers must be painted again.
      layers_->drop();
      stale_ = true;
      break;
    case SDL_KEYDOWN:
      if (e.key.repeat) break;
      if (e.key.keysym.sym == SDLK_F11 ||
          ((e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) &&
           (e.key.keysym.mod & KMOD_ALT))) {
        toggleFullscreen();
      } else if (e.key.keysym.scancode == SDL_SCANCODE_H) {
        // Matched by scancode, the key's place, here and on release, so the keyboard layout in use
        // does not matter.
        hotspots_ = true;
      } else if (auto name = keyName(e.key.keysym)) {
        keyAction(runtime.keys().forKey(*name), runtime);
      }
      break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
      if (gamepads_) gamepads_->handle(e);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      if (auto name = padButtonName(e.cbutton.button))
        keyAction(KeyBindings::forPad(*name), runtime);
      break;
    case SDL_KEYUP:
      if (e.key.keysym.scancode == SDL_SCANCODE_H) hotspots_ = false;
      break;
    case SDL_MOUSEBUTTONDOWN:
      // SDL also reports touches as mouse events. Those are skipped because the finger events
      // handle the same touch, and a tap would otherwise press twice.
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        pressAt(static_cast<float>(e.button.x), static_cast<float>(e.button.y), false, runtime);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK))
        pressAt(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), true, runtime);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION: {
      int w = 0, h = 0;
      SDL_GetWindowSize(window_, &w, &h);
      pressAt(e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h),
              e.type == SDL_FINGERMOTION, runtime);
      break;
    }
    case SDL_MOUSEBUTTONUP:
    case SDL_FINGERUP:
      heldSlider_ = nullptr;
      break;
    default:
      break;
  }
}

void GameWindow::pressAt(float x, float y, bool drag, Runtime& runtime) {
  int ww = 0, wh = 0, ow = 0, oh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  if (ww <= 0 || wh <= 0) return;
  // Window coordinates to output pixels (they differ on high-density screens), then canvas.
  float px = x * static_cast<float>(ow) / static_cast<float>(ww);
  float py = y * static_cast<float>(oh) / static_cast<float>(wh);
  ScreenLayout placed = layout();
  if (services_ && !drag) {
    OverlayPress overlay = pressOverlay(placed, services_->screen(), px, py);
    switch (overlay.kind) {
      case OverlayPress::Kind::Game:
        break;
      case OverlayPress::Kind::Swallowed:
        return;
      case OverlayPress::Kind::ClosePanel:
        services_->closePanel();
        stale_ = true;
        return;
      case OverlayPress::Kind::Rate:
        services_->rate(overlay.stars);
        stale_ = true;
        return;
    }
  } else if (services_ && services_->screen().panel != ServiceScreen::Panel::None) {
    // A drag begun before a panel came up must not move the slider beneath it.
    return;
  }
  auto canvas = placed.canvas.toCanvas(px, py);
  if (!canvas) return;
  if (drag) {
    // The slider moves only while the pointer is over it. The kept pointer is compared with a
    // fresh hit, never followed.
    if (!heldSlider_ || runtime.hitTest(canvas->x, canvas->y) != heldSlider_) return;
  } else {
    Node* hit = runtime.hitTest(canvas->x, canvas->y);
    heldSlider_ = hit && hit->sliderCall() ? hit : nullptr;
  }
  runtime.press(canvas->x, canvas->y);
}

void GameWindow::keyAction(const std::optional<KeyAction>& action, Runtime& runtime) {
  if (!action) return;
  stale_ = true;
  if (services_ && serviceKey(*action, *services_)) return;
  runtime.act(*action);
}

void GameWindow::toggleFullscreen() {
  // SDL_WINDOW_FULLSCREEN_DESKTOP contains the plain fullscreen bit, so either kind of fullscreen
  // tests true.
  bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  stale_ = true;
}

}  // namespace sea
