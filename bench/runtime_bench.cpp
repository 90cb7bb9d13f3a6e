#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "app/controller_types.h"
#include "app/game.h"
#include "runtime/audio_out.h"
#include "runtime/runtime.h"
#include "runtime/scene_loader.h"
#include "support/memory_store.h"

namespace sea {
namespace {

struct Fixture {
  Fixture() : log(journal, nullptr) {
    Diagnostics problems;
    scene =
        loadSceneFile(std::string(SEA_SOURCE_DIR) + "/assets/scene/sea.json", registry, problems);
    if (!scene) std::fprintf(stderr, "%s", problems.report().c_str());
  }
  ControllerRegistry registry{controllerTypes()};
  std::unique_ptr<LoadedScene> scene;
  EventJournal journal;
  GameLog log;
  test::MemoryStore store;
  SilentAudio audio;
};

// Reading and checking the whole scene from disk, as at start-up.
void SceneFileLoad(benchmark::State& state) {
  ControllerRegistry registry{controllerTypes()};
  for (auto _ : state) {
    Diagnostics problems;
    auto scene =
        loadSceneFile(std::string(SEA_SOURCE_DIR) + "/assets/scene/sea.json", registry, problems);
    benchmark::DoNotOptimize(scene);
  }
}
BENCHMARK(SceneFileLoad)->Unit(benchmark::kMillisecond);

// Refusing a small file whose templates copy a list twice over at each of 15 levels: the
// budget of expanded values stops it.
void TemplateBombRefusal(benchmark::State& state) {
  ControllerRegistry registry{controllerTypes()};
  for (auto _ : state) {
    Diagnostics problems;
    auto scene = loadSceneFile(std::string(SEA_SOURCE_DIR) + "/tests/runtime/bombs/copies.json",
                               registry, problems);
    benchmark::DoNotOptimize(scene);
  }
}
BENCHMARK(TemplateBombRefusal)->Unit(benchmark::kMillisecond);

// One frame of game work on the title screen.
void TitleFrame(benchmark::State& state) {
  Fixture f;
  Game game(*f.scene, f.registry, f.store, f.log, f.journal, f.audio);
  long long frame = 0;
  for (auto _ : state)
    game.runtime().frame(static_cast<double>(++frame) / 60);
}
BENCHMARK(TitleFrame);

// A reload of the scene: every controller destroyed and the scene built again.
void SceneReload(benchmark::State& state) {
  Fixture f;
  Game game(*f.scene, f.registry, f.store, f.log, f.journal, f.audio);
  for (auto _ : state)
    game.restart();
}
BENCHMARK(SceneReload)->Unit(benchmark::kMicrosecond);

// Driver start to its first answer: a process that loads the scene, opens the store and
// answers one command.
void DriverFirstAnswer(benchmark::State& state) {
  std::string save = std::string("/tmp/sea-bench-") + std::to_string(getpid()) + ".db";
  std::string command =
      "echo wall | " + std::string(SEA_BINARY) + " --driver --save " + save + " > /dev/null";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError("driver failed");
  }
  std::remove(save.c_str());
  std::remove((save + "-wal").c_str());
  std::remove((save + "-shm").c_str());
}
BENCHMARK(DriverFirstAnswer)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace sea
