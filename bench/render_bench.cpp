#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "app/controller_types.h"
#include "app/game.h"
#include "backends/driver/driver.h"
#include "backends/sdl/offscreen.h"
#include "backends/sdl/window.h"
#include "runtime/audio_out.h"
#include "runtime/scene.h"
#include "runtime/scene_loader.h"
#include "support/memory_store.h"
#include "support/process.h"
#include "support/window_session.h"

namespace sea {
namespace {

using Clock = std::chrono::steady_clock;

const std::string kScenePath = std::string(SEA_SOURCE_DIR) + "/assets/scene/sea.json";

// The game on the shipped scene, driven by driver commands to the screen under test.
struct Session {
  Session()
      : registry(controllerTypes()), log(journal, nullptr), scene([this] {
          Diagnostics problems;
          auto s = loadSceneFile(kScenePath, registry, problems);
          if (!s) std::fprintf(stderr, "%s", problems.report().c_str());
          return s;
        }()) {
    if (!scene) return;
    game = std::make_unique<Game>(*scene, registry, store, log, journal, audio);
    DriverTarget t;
    t.runtime = [this]() -> Runtime& { return game->runtime(); };
    t.restart = [this] { game->restart(); };
    t.storeEntries = [this] { return store.entries(); };
    t.screenshot = [](const std::string&) { return std::string("not here"); };
    t.endAd = [](const std::string&) { return std::string("not here"); };
    driver = std::make_unique<Driver>(std::move(t));
  }
  nlohmann::json run(const std::string& line) {
    bool quit = false;
    return driver->execute(line, quit);
  }
  // Presses the button that calls `call`, if one is on screen.
  bool pressCalling(const std::string& call) {
    nlohmann::json answer = run("buttons");
    for (const auto& b : answer["buttons"]) {
      for (const auto& c : b["calls"]) {
        if (c == call) return run("press " + b["name"].get<std::string>())["ok"].get<bool>();
      }
    }
    return false;
  }

  ControllerRegistry registry;
  EventJournal journal;
  GameLog log;
  test::MemoryStore store;
  SilentAudio audio;
  std::unique_ptr<LoadedScene> scene;
  std::unique_ptr<Game> game;
  std::unique_ptr<Driver> driver;
};

std::unique_ptr<Fonts> openFonts(std::string& error) {
  FontLookup lookup = findFonts();
  if (!lookup.files) {
    error = lookup.error;
    return nullptr;
  }
  return Fonts::open(*lookup.files, error);
}

// From nothing to the first frame drawn off-screen: the scene read and checked, the game
// started, the fonts found and opened, the title drawn at the canvas's own size.
void StartToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    Session session;
    std::string error;
    auto fonts = openFonts(error);
    auto canvas = fonts ? OffscreenCanvas::create(*fonts, 1080, 1920, error) : nullptr;
    if (!session.game || !canvas) {
      state.SkipWithError(error.empty() ? "the scene does not load" : error.c_str());
      return;
    }
    canvas->paint(session.game->runtime());
    benchmark::DoNotOptimize(canvas->pixel(540, 960));
  }
}
BENCHMARK(StartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

// Screens of the game, from the title to the ending; the busiest are play with the bar full and
// a close-up open, the menu over play, and the ending.
enum Screen { Title, Conversation, Play, PlayBarCloseUp, Menu, Ending };
const char* const kScreenNames[] = {"title", "conversation", "play", "play+bar+close-up",
                                    "menu",  "ending"};
// Items put in the bar for the busy play screen; the last one's close-up is opened.
const char* const kBarItems[] = {"Tape", "Maki", "Nipa", "Match", "Nabe", "Yakan", "Hasi"};

bool reach(Session& s, Screen screen) {
  s.run("advance 1.1");
  if (screen == Title) return true;
  if (!s.pressCalling("Item.PushButtonGStartS")) return false;
  s.run("advance 5.5");
  if (screen == Conversation) return true;
  for (const char* step : {"Item.PushButtonKaiwaT", "Item.PushButtonKaiwaTh",
                           "Item.PushButtonKaiwaF", "Item.PushButtonKaiwaWhite"}) {
    if (!s.pressCalling(step)) return false;
  }
  s.run("advance 10");
  if (screen == Play) return true;
  if (screen == PlayBarCloseUp) {
    for (const char* item : kBarItems) {
      if (!s.run(std::string("call Item.PushButton") + item + "Get")["ok"].get<bool>())
        return false;
    }
    s.run("advance 0.5");
    bool opened = s.run(std::string("call Item.PushButton") + kBarItems[6] + "Dis")["ok"];
    s.run("advance 0.5");
    return opened;
  }
  if (screen == Menu) {
    bool opened = s.pressCalling("Item.PushButtonMenu");
    s.run("advance 0.5");
    return opened;
  }
  // The ending's last picture: the ending panel with everything in it shown.
  Node* end = s.game->runtime().scene().find("EndG");
  if (!end) return false;
  for (Node* n : s.game->runtime().scene().drawOrder()) {
    for (Node* a = n; a; a = a->parent()) {
      if (a == end) {
        n->show();
        break;
      }
    }
  }
  return true;
}

// Times `step` once per iteration and reports the median and the 99th percentile.
void timeEach(benchmark::State& state, const std::function<void()>& step) {
  std::vector<double> times;
  for (auto _ : state) {
    auto begin = Clock::now();
    step();
    double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
    state.SetIterationTime(seconds);
    times.push_back(seconds * 1000);
  }
  std::sort(times.begin(), times.end());
  state.counters["median_ms"] = times[times.size() / 2];
  state.counters["p99_ms"] = times[std::min(times.size() - 1, times.size() * 99 / 100)];
}

// Runs frames of the screen, each one's game work and the drawing by `draw` timed together.
void timeFrames(benchmark::State& state, Runtime& runtime, const std::function<void()>& draw) {
  double now = runtime.time();
  timeEach(state, [&] {
    runtime.frame(now += 1.0 / 60);
    draw();
  });
}

// A frame drawn in the window (540 x 960, the default size) on an Xvfb display, through the
// renderer SDL picks there: as the screen is (what stays the same is drawn from the texture that
// keeps it), or, with a second argument of 1, with the whole picture moved by a pixel each frame
// so that every primitive is drawn again.
void WindowFrame(benchmark::State& state) {
  auto screen = static_cast<Screen>(state.range(0));
  const bool moving = state.range(1) == 1;
  state.SetLabel(std::string(kScreenNames[screen]) + (moving ? ", all moving" : ""));
  test::ScratchDir scratch;
  const std::filesystem::path& dir = scratch.path();
  test::VirtualDisplay display(dir / "xvfb.log");
  test::ScopedEnv env("DISPLAY", display.name());
  Session session;
  std::string error;
  auto fonts = openFonts(error);
  auto window = fonts ? GameWindow::open({false, 540, 960, false}, error) : nullptr;
  if (window) window->useFonts(*fonts);
  if (!display.ready() || !session.game || !window || !reach(session, screen)) {
    state.SkipWithError(error.empty() ? "no display, or the screen cannot be reached"
                                      : error.c_str());
  } else {
    Runtime& runtime = session.game->runtime();
    Node* root = runtime.scene().drawOrder().front();
    const Vec3 at = root->localPosition();
    bool shifted = false;
    timeFrames(state, runtime, [&] {
      if (moving) root->setLocalPosition({at.x + ((shifted = !shifted) ? 1.0f : 0.0f), at.y, at.z});
      window->drawFrame(runtime);
    });
  }
  window.reset();
}
BENCHMARK(WindowFrame)
    ->ArgsProduct({benchmark::CreateDenseRange(Title, Ending, 1), {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);

// The floor of a window frame: a bare SDL window of the same size on the same kind of display,
// cleared and shown each frame through the renderer SDL picks there.
void WindowFloorFrame(benchmark::State& state) {
  test::ScratchDir scratch;
  const std::filesystem::path& dir = scratch.path();
  test::VirtualDisplay display(dir / "xvfb.log");
  test::ScopedEnv env("DISPLAY", display.name());
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  if (display.ready() && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
    window = SDL_CreateWindow("floor", 0, 0, 540, 960, SDL_WINDOW_RESIZABLE);
    if (window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  }
  if (!renderer) {
    state.SkipWithError("no display or no renderer");
  } else {
    timeEach(state, [&] {
      SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
      SDL_RenderClear(renderer);
      SDL_RenderPresent(renderer);
    });
    SDL_DestroyRenderer(renderer);
  }
  if (window) SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(WindowFloorFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);

// The driver's `buttons` on the busiest play screen: every pressable object's visibility and
// box in one walk, and the answer built.
void DriverButtons(benchmark::State& state) {
  Session session;
  if (!session.game || !reach(session, PlayBarCloseUp)) {
    state.SkipWithError("the screen cannot be reached");
    return;
  }
  std::size_t count = 0;
  for (auto _ : state) {
    nlohmann::json answer = session.run("buttons");
    count = answer["buttons"].size();
  }
  state.counters["buttons"] = static_cast<double>(count);
}
BENCHMARK(DriverButtons)->Unit(benchmark::kMicrosecond);

// The driver's `screenshot` of the busiest play screen: drawn off-screen at the canvas's size,
// encoded and written; and what the screenshots hold afterwards.
void DriverScreenshot(benchmark::State& state) {
  Session session;
  test::ScratchDir scratch;
  const std::filesystem::path& dir = scratch.path();
  Screenshots screenshots;
  const std::string path = (dir / "shot.png").string();
  std::string error = "the screen cannot be reached";
  if (session.game && reach(session, PlayBarCloseUp))
    error = screenshots.write(session.game->runtime(), path);  // the fonts are opened once
  for (auto _ : state) {
    if (!error.empty()) break;
    error = screenshots.write(session.game->runtime(), path);
  }
  if (error.empty()) {
    state.counters["png_KB"] = static_cast<double>(std::filesystem::file_size(path)) / 1024;
    state.counters["held_MB"] = static_cast<double>(screenshots.heldBytes()) / (1 << 20);
  } else {
    state.SkipWithError(error.c_str());
  }
}
BENCHMARK(DriverScreenshot)->Unit(benchmark::kMillisecond)->Iterations(20);

// Resolving one frame's draw data with its hotspots, the work every back-end's frame starts with,
// in Japanese (0) and in English (1).
void FrameResolve(benchmark::State& state) {
  auto screen = static_cast<Screen>(state.range(0));
  Language language = state.range(1) ? Language::English : Language::Japanese;
  state.SetLabel(std::string(kScreenNames[screen]) + " " + std::string(languageCode(language)));
  Session session;
  if (!session.game || !reach(session, screen)) {
    state.SkipWithError("the screen cannot be reached");
    return;
  }
  Runtime& runtime = session.game->runtime();
  runtime.setLanguage(language);
  for (auto _ : state) {
    FrameDrawData frame = runtime.drawData();
    benchmark::DoNotOptimize(frame.primitives.data());
    state.counters["primitives"] = static_cast<double>(frame.primitives.size());
  }
}
BENCHMARK(FrameResolve)
    ->ArgsProduct({benchmark::CreateDenseRange(Title, Ending, 1), {0, 1}})
    ->Unit(benchmark::kMicrosecond);

// A frame drawn off-screen at the canvas's own size, as a screenshot is, by SDL's software
// renderer on a surface.
void OffscreenFrame(benchmark::State& state) {
  auto screen = static_cast<Screen>(state.range(0));
  state.SetLabel(kScreenNames[screen]);
  Session session;
  std::string error;
  auto fonts = openFonts(error);
  auto canvas = fonts ? OffscreenCanvas::create(*fonts, 1080, 1920, error) : nullptr;
  if (!session.game || !canvas || !reach(session, screen)) {
    state.SkipWithError(error.empty() ? "the screen cannot be reached" : error.c_str());
    return;
  }
  Runtime& runtime = session.game->runtime();
  timeFrames(state, runtime, [&] { canvas->paint(runtime); });
}
BENCHMARK(OffscreenFrame)
    ->DenseRange(Title, Ending)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60);

long processTicks(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), {});
  auto close = text.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(text.substr(close + 2));
  std::string skip;
  long utime = 0, stime = 0;
  // After the name: state and ten more fields, then utime and stime.
  for (int k = 0; k < 11; ++k)
    fields >> skip;
  fields >> utime >> stime;
  return utime + stime;
}

long peakKilobytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

// The game in its window under Xvfb, left on the title: the processor time it takes while
// nothing moves, and the most memory it has held.
void WindowIdle(benchmark::State& state) {
  test::ScratchDir scratch;
  const std::filesystem::path& dir = scratch.path();
  for (auto _ : state) {
    test::VirtualDisplay display(dir / "xvfb.log");
    if (!display.ready()) {
      state.SkipWithError("Xvfb did not start");
      return;
    }
    test::Spawned game({SEA_BINARY, "--mute", "--save", (dir / "save.db").string()},
                       {{"DISPLAY", display.name()}}, dir / "game.log");
    if (!test::findWindow(display, "Sea Escape", std::chrono::seconds(30))) {
      state.SkipWithError("no window");
      return;
    }
    // The title pictures come after 1 s; then the view is still.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const double seconds = 5;
    long before = processTicks(game.pid());
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    long after = processTicks(game.pid());
    state.counters["idle_cpu_pct"] =
        100.0 * static_cast<double>(after - before) / (seconds * sysconf(_SC_CLK_TCK));
    state.counters["window_peak_MB"] = static_cast<double>(peakKilobytes(game.pid())) / 1024;
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["bench_peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024;
}
BENCHMARK(WindowIdle)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace sea
