#include "backends/web/page_app.h"

#include <algorithm>
#include <iostream>

#include "app/controller_types.h"
#include "app/driver_ads.h"
#include "backends/portable/frame_signature.h"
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
  std::uint64_t size = static_cast<std::uint64_t>(width) << 32 | static_cast<std::uint32_t>(height);
  return frameSignature(frame) ^ (size * 0x9E3779B97F4A7C15ull);
}

}  // namespace

std::unique_ptr<PageApp> PageApp::open(const std::string& scenePath, std::string& error) {
  auto registry = std::make_unique<ControllerRegistry>(controllerTypes());
  Diagnostics problems;
  auto scene = loadSceneFile(scenePath, *registry, problems);
  if (!scene) {
    error = "the scene cannot be started:\n" + problems.report();
    return nullptr;
  }
  return std::unique_ptr<PageApp>(new PageApp(std::move(scene), std::move(registry)));
}

PageApp::PageApp(std::unique_ptr<LoadedScene> scene, std::unique_ptr<ControllerRegistry> registry)
    : registry_(std::move(registry)),
      scene_(std::move(scene)),
      log_(journal_, &std::cerr),
      store_(log_),
      audio_(*scene_),
      // The page carries no advertisements: both networks have nothing to offer, so a hint is
      // shown without a video, as whenever none is available.
      game_(*scene_, *registry_, store_, log_, journal_, audio_, AdFill::none(),
            SimulationTiming{}),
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
        target.journal = &journal_;
        return target;
      }()) {}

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
  FrameDrawData frame = runtime.drawData(hotspots_);
  std::uint64_t signature = paintedSignature(frame, outputWidth, outputHeight);
  if (painted_ != signature || painter_.picturesArrived()) {
    painter_.paint(frame, outputWidth, outputHeight);
    painted_ = signature;
    result.painted = true;
  }
  // What the frame keeps under a cover counts too: a fade under it goes on until it is done.
  std::uint64_t state = frameSignature(runtime.drawData(false, Covered::Kept));
  stillFrames_ = state == lastState_ ? stillFrames_ + 1 : 0;
  lastState_ = state;
  result.awake = stillFrames_ < kStillFramesToSleep || runtime.animating();
  return result;
}

std::optional<double> PageApp::wakeIn() {
  std::optional<double> due = game_.runtime().nextDue();
  if (!due || driven_) return std::nullopt;
  return std::max(*due - time_, 0.0);
}

int PageApp::repaint(int outputWidth, int outputHeight) {
  FrameDrawData frame = game_.runtime().drawData(hotspots_);
  painter_.paint(frame, outputWidth, outputHeight);
  painted_ = paintedSignature(frame, outputWidth, outputHeight);
  return static_cast<int>(frame.primitives.size());
}

void PageApp::pointer(float px, float py, bool drag) {
  auto canvas = painter_.view().toCanvas(px, py);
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
  if (line.substr(0, line.find_first_of(" \t")) == "quit") {
    answer = {{"ok", false}, {"error", "the page does not quit: close its tab"}};
  } else {
    if (!driven_) {
      driven_ = true;
      driver_.continueFrom(time_);
    }
    bool quit = false;
    answer = driver_.execute(line, quit);
  }
  return answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace sea
