#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>
#include <thread>

#include "app/game.h"
#include "app/window_mode.h"
#include "runtime/audio_out.h"
#include "runtime/controller_registry.h"
#include "runtime/event_journal.h"
#include "runtime/runtime.h"
#include "runtime/scene.h"
#include "runtime/scene_loader.h"
#include "support/memory_store.h"
#include "support/process.h"
#include "support/shipped_scene.h"
#include "support/window_prepared.h"
#include "support/window_session.h"

namespace sea::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr double kFrame = 1.0 / 60;
// How long the player rests before a press: long enough for the window to fall asleep.
constexpr auto kRest = 3s;

// What the game thread saw after a frame, on the test's clock (seconds since `origin`).
struct Sample {
  double wall;
  double game;
  ServiceScreen screen;
};

// What the game thread shows the thread that plays: the samples and where each button is.
class Watch {
 public:
  explicit Watch(Clock::time_point origin) : origin_(origin) {}

  double now() const { return std::chrono::duration<double>(Clock::now() - origin_).count(); }

  // Game thread, whenever the game's clock has moved.
  void look(Runtime& runtime, const GameWindow& window, const ServiceScreen& screen) {
    std::map<std::string, Point> buttons;
    for (const Button& b : runtime.buttons()) {
      if (auto p = window.windowPoint(b.x + b.w / 2, b.y + b.h / 2)) buttons[b.node->name()] = *p;
    }
    std::lock_guard lock(mutex_);
    samples_.push_back({now(), runtime.time(), screen});
    buttons_ = std::move(buttons);
  }

  // Where the button of that name is in the window, once it can be pressed.
  std::optional<Point> button(const std::string& name, std::chrono::seconds patience) const {
    const auto deadline = Clock::now() + patience;
    do {
      {
        std::lock_guard lock(mutex_);
        if (auto it = buttons_.find(name); it != buttons_.end()) return it->second;
      }
      std::this_thread::sleep_for(20ms);
    } while (Clock::now() < deadline);
    return std::nullopt;
  }

  std::vector<Sample> samples() const {
    std::lock_guard lock(mutex_);
    return samples_;
  }

 private:
  Clock::time_point origin_;
  mutable std::mutex mutex_;
  std::vector<Sample> samples_;
  std::map<std::string, Point> buttons_;
};

// A press by the player, on the test's clock: it happened between `before` and `after`.
struct Press {
  double before = 0, after = 0;
};

// The game time of the first event of the journal with this "call".
std::optional<double> timeOfCall(const std::vector<nlohmann::json>& events, const char* call) {
  for (const auto& e : events) {
    if (e.value("call", "") == call) return e["time"].get<double>();
  }
  return std::nullopt;
}

// In a real window, in real time: the player rests on a still view, so that the window sleeps,
// then presses. What the press starts is timed from the moment of the press: a sequence's steps
// (the continue's white cover lifts 4 s after the press), the rewarded advertisement's
// countdown, and its reward at the countdown's end.
TEST(WindowClock, APressAfterARestIsTimedFromTheMomentItHappens) {
  const ControllerRegistry& registry = gameRegistry();
  const LoadedScene* scene = &shippedScene(registry);
  PreparedTestWindow opened;
  ASSERT_TRUE(opened.ready()) << opened.trouble();
  const VirtualDisplay& display = opened.display;
  GameWindow& window = *opened.prepared.window;

  MemoryStore store;
  store.values = {{"doesHaveSaisyo", true}, {"doesHaveTape", true}};
  EventJournal journal;
  journal.enable();
  GameLog log(journal, nullptr);
  SilentAudio audio;
  SimulationTiming timing;
  timing.interactive = true;
  Game game(*scene, registry, store, log, journal, audio, AdFill{}, timing);

  Watch watch(Clock::now());
  std::string trouble;
  Press resumed, watched;
  std::thread player([&] {
    auto place = findWindow(display, "Sea Escape", 30s);
    // Moves the pointer onto the button and, with `rested`, rests there before the press.
    auto press = [&](const std::string& name, Press* rested) {
      auto point = watch.button(name, 20s);
      if (!point) {
        trouble += "no button " + name + " to press\n";
        return false;
      }
      display.run("xdotool mousemove --sync " +
                  std::to_string(place->x + static_cast<int>(point->x)) + " " +
                  std::to_string(place->y + static_cast<int>(point->y)));
      if (rested) {
        std::this_thread::sleep_for(kRest);
        rested->before = watch.now();
      }
      display.run("xdotool click 1");
      if (rested) rested->after = watch.now();
      return true;
    };
    if (!place) {
      trouble += "no window\n";
    } else if (watch.button("ConIma", 20s)) {
      if (press("ConIma", &resumed) && watch.button("MenuButton", 20s)) {
        std::this_thread::sleep_for(300ms);
        if (press("MenuButton", nullptr) && press("MenuHint", nullptr) &&
            press("HintWatch", &watched)) {
          std::this_thread::sleep_for(6500ms);
        }
      }
    } else {
      trouble += "the title offers no continue\n";
    }
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  });
  window.run(
      [&, last = -1.0]() mutable -> Runtime& {
        Runtime& runtime = game.runtime();
        if (runtime.time() != last) {
          last = runtime.time();
          watch.look(runtime, window, game.adStage()->screen());
        }
        return runtime;
      },
      *game.adStage());
  player.join();
  ASSERT_EQ(trouble, "");

  // The game's clock against the test's: right after a frame they differ by where the window
  // started its clock.
  const std::vector<Sample> samples = watch.samples();
  ASSERT_FALSE(samples.empty());
  double offset = samples[0].wall - samples[0].game;
  for (const Sample& s : samples)
    offset = std::min(offset, s.wall - s.game);
  auto sleptBefore = [&](const Press& press) {
    double lastBefore = 0;
    for (const Sample& s : samples)
      if (s.wall < press.before) lastBefore = s.wall;
    return press.before - lastBefore;
  };
  // The window was asleep through each rest: no frame ran in its last second before the press.
  EXPECT_GT(sleptBefore(resumed), 1.0) << "the title kept the window awake";
  EXPECT_GT(sleptBefore(watched), 1.0) << "the hint's panel kept the window awake";

  const std::vector<nlohmann::json> events = journal.take();
  // The continue's cover lifts 1.4 + 2.6 s after the press; the step shows the banners, which
  // start on the next frame.
  auto lifted = timeOfCall(events, "banner.create.bottom");
  ASSERT_TRUE(lifted);
  EXPECT_GE(*lifted + offset - 4.0, resumed.before - kFrame);
  EXPECT_LE(*lifted + offset - 4.0, resumed.after + 4 * kFrame);

  // The countdown starts when the panel is put up by the press...
  auto shown = std::find_if(samples.begin(), samples.end(), [](const Sample& s) {
    return s.screen.panel == ServiceScreen::Panel::Rewarded;
  });
  ASSERT_NE(shown, samples.end()) << "the rewarded advertisement never showed";
  const double shownAt = shown->game - (timing.countdownSeconds - shown->screen.secondsLeft);
  EXPECT_GE(shownAt + offset, watched.before - kFrame);
  EXPECT_LE(shownAt + offset, watched.after + kFrame);
  // ...and the reward, from the network's own thread in real time, arrives as it ends.
  auto rewarded = timeOfCall(events, "rewarded.onEarnedReward");
  ASSERT_TRUE(rewarded) << "no reward";
  EXPECT_NEAR(*rewarded - shownAt, timing.countdownSeconds, 2 * kFrame);
  for (const Sample& s : samples) {
    if (s.game >= *rewarded && s.screen.panel == ServiceScreen::Panel::Rewarded) {
      EXPECT_LE(s.screen.secondsLeft, kFrame) << "the panel still counts down at its reward";
      break;
    }
  }
}

}  // namespace
}  // namespace sea::test
