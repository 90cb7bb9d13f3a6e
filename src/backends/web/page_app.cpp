#include "backends/web/page_app.h"

#include <algorithm>
#include <iostream>

#include "app/controller_types.h"
#include "app/driver_ads.h"
#include "backends/portable/frame_signature.h"
#include "backends/services/ad_stage.h"
#include "navigation/wall_table.h"
#include "runtime/runtime.h"
#include "runtime/scene.h"
#include "runtime/scene_loader.h"

namespace sea {
namespace {

// Frames in a row that change nothing before the page stops asking for animation frames, as
// the window's loop sleeps.
constexpr int kStillFramesToSleep = 2;

// What decides the painted picture beside the frame: the output's size.
std::uint64_t paintedSignature(const FrameDrawData& frame, int width, int height) {
  // Width fills the upper 32 bits and height the lower, so 800 by 600 and 600 by 800 differ. The
  // multiplication spreads the size over the bits before it is mixed in.
  std::uint64_t size = static_cast<std::uint64_t>(width) << 32 | static_cast<std::uint32_t>(height);
  return frameSignature(frame) ^ (size * 0x9E3779B97F4A7C15ull);
}

}  // namespace

std::unique_ptr<PageApp> PageApp::open(const std::string& scenePath, std::string& error) {
  AdFill fill;
  if (auto wrong = pageAdFill(fill)) {
    error = *wrong;
    return nullptr;
  }
  auto registry = std::make_unique<ControllerRegistry>(controllerTypes());
  Diagnostics problems;
  auto scene = loadSceneFile(scenePath, *registry, problems);
  if (!scene) {
    error = "the scene cannot be started:\n" + problems.report();
    return nullptr;
  }
  return std::unique_ptr<PageApp>(new PageApp(std::move(scene), std::move(registry), fill));
}

PageApp::PageApp(std::unique_ptr<LoadedScene> scene, std::unique_ptr<ControllerRegistry> registry,
                 AdFill fill)
    : registry_(std::move(registry)),
      scene_(std::move(scene)),
      log_(journal_, &std::cerr),
      store_(log_),
      audio_(*scene_),
      game_(*scene_, *registry_, store_, log_, journal_, audio_, fill, pageTiming()),
      driver_([this] {
        DriverTarget target;
        target.runtime = [this]() -> Runtime& { return game_.runtime(); };
        target.restart = [this] {
          game_.restart();
          time_ = 0;
          heldSlider_ = nullptr;
        };
        target.storeEntries = [this] { return store_.entries(); };
        target.screenshot = [](const std::string&) -> std::string {
          return "the page has no files: take a screenshot of its canvas instead";
        };
        attachAdServices(target, game_);
        target.wallAt = wallAtPosition;
        target.setLanguage = [this](Language language) { game_.setLanguage(language); };
        target.journal = &journal_;
        return target;
      }()) {
  game_.useSettingsStore(settings_);
}

void PageApp::key(const std::string& name, bool pad) {
  Runtime& runtime = game_.runtime();
  std::optional<KeyAction> action = pad ? KeyBindings::forPad(name) : runtime.keys().forKey(name);
  if (!action) return;
  if (AdStage* stage = game_.adStage(); stage && serviceKey(*action, *stage)) return;
  runtime.act(*action);
}

bool PageApp::setLanguage(const std::string& code, bool asked) {
  auto language = languageOfCode(code);
  if (!language) return false;
  if (asked) {
    game_.setLanguage(*language);
  } else {
    game_.useSystemLanguage(*language);
  }
  return true;
}

PageApp::FrameResult PageApp::frame(double now, int outputWidth, int outputHeight) {
  // Time runs on between frames however far apart they are (a still page sleeps until the next
  // timed step); a page that was in the background goes on where it was (see setPaused).
  double step = lastNow_ ? std::max(now - *lastNow_, 0.0) : 0;
  lastNow_ = now;
  Runtime& runtime = game_.runtime();
  if (!driven_) {
    time_ += step;
    runtime.frame(time_);
  }
  FrameResult result;
  ScreenFrame screen = services_.compose(runtime.drawData(hotspots_), outputWidth, outputHeight);
  std::uint64_t signature = paintedSignature(screen.draw, outputWidth, outputHeight);
  if (painted_ != signature || painter_.picturesArrived()) {
    painter_.paint(screen.draw, outputWidth, outputHeight, screen.width, screen.height);
    painted_ = signature;
    result.painted = true;
    // The tunes are fetched once the page shows something, apart from its own download.
    audio_.fetchMusic();
  }
  // What the frame keeps under a cover counts too: a fade under it goes on until it is done.
  std::uint64_t state = frameSignature(
      services_.compose(runtime.drawData(false, Covered::Kept), outputWidth, outputHeight).draw);
  stillFrames_ = state == lastState_ ? stillFrames_ + 1 : 0;
  lastState_ = state;
  result.awake = stillFrames_ < kStillFramesToSleep || runtime.animating();
  return result;
}

std::optional<double> PageApp::wakeIn() {
  if (driven_) return std::nullopt;
  // The game's next timed step, or the services' next work (a load, the countdown's next second).
  std::optional<double> due = game_.runtime().nextDue();
  if (const AdStage* stage = game_.adStage()) {
    if (auto service = stage->nextDue()) due = due ? std::min(*due, *service) : service;
  }
  if (!due) return std::nullopt;
  return std::max(*due - time_, 0.0);
}

int PageApp::repaint(int outputWidth, int outputHeight) {
  ScreenFrame screen =
      services_.compose(game_.runtime().drawData(hotspots_), outputWidth, outputHeight);
  painter_.paint(screen.draw, outputWidth, outputHeight, screen.width, screen.height);
  painted_ = paintedSignature(screen.draw, outputWidth, outputHeight);
  return static_cast<int>(screen.draw.primitives.size());
}

void PageApp::pointer(float px, float py, bool drag) {
  auto canvas = services_.press(px, py, drag);
  if (!canvas) return;
  Runtime& runtime = game_.runtime();
  if (drag) {
    if (!heldSlider_ || runtime.hitTest(canvas->x, canvas->y) != heldSlider_) return;
  } else {
    Node* hit = runtime.hitTest(canvas->x, canvas->y);
    heldSlider_ = hit && hit->sliderCall() ? hit : nullptr;
  }
  runtime.press(canvas->x, canvas->y);
}

void PageApp::setPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  // Back from the background, the game goes on where it was, not that much later.
  if (!paused) lastNow_.reset();
  game_.runtime().pause(paused);
}

std::string PageApp::drive(const std::string& line) {
  nlohmann::json answer;
  // The first word decides, so "quit now" counts too; without a blank the whole line is taken. It
  // is answered before driven_ is set, so the page's clock keeps running.
  if (line.substr(0, line.find_first_of(" \t")) == "quit") {
    answer = {{"ok", false}, {"error", "the page does not quit: close its tab"}};
  } else {
    if (!driven_) {
      driven_ = true;
      // The driver starts from the time the page has reached, so game time carries on from there.
      driver_.continueFrom(time_);
    }
    bool quit = false;
    answer = driver_.execute(line, quit);
  }
  // Bytes that are not valid UTF-8 are replaced in the answer; by default dump would throw on
  // them.
  return answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace sea
