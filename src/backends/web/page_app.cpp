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

// A page that was in the background for a while goes on where it was, not that much later.
constexpr double kLongestFrame = 0.25;

// What decides the painted picture beside the frame: the output's size.
std::uint64_t paintedSignature(const FrameDrawData& frame, int width, int height) {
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
        target.journal = &journal_;
        return target;
      }()) {}

bool PageApp::frame(double now, int outputWidth, int outputHeight) {
  double step = lastNow_ ? std::clamp(now - *lastNow_, 0.0, kLongestFrame) : 0;
  lastNow_ = now;
  if (!driven_) {
    time_ += step;
    game_.runtime().frame(time_);
  }
  ScreenFrame screen =
      services_.compose(game_.runtime().drawData(hotspots_), outputWidth, outputHeight);
  std::uint64_t signature = paintedSignature(screen.draw, outputWidth, outputHeight);
  if (painted_ == signature && !painter_.picturesArrived()) return false;
  painter_.paint(screen.draw, outputWidth, outputHeight, screen.width, screen.height);
  painted_ = signature;
  // The tunes are fetched once the page shows something, apart from its own download.
  audio_.fetchMusic();
  return true;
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
