// Feeds arbitrary lines to the driver as commands, each input to a fresh game on the shipped
// scene with its store in memory. Screenshots are refused (nothing is written to disk), and an
// `advance` past kMostGameTime seconds of the input in all is left out: it only repeats frames,
// slowly.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/controller_types.h"
#include "app/game.h"
#include "backends/driver/driver.h"
#include "navigation/wall_table.h"
#include "runtime/audio_out.h"
#include "runtime/controller_registry.h"
#include "runtime/scene_loader.h"
#include "support/memory_store.h"

namespace {

constexpr double kMostGameTime = 20;
constexpr int kMostLines = 200;

const sea::ControllerRegistry& registry() {
  static const sea::ControllerRegistry types(sea::controllerTypes());
  return types;
}

const sea::LoadedScene& shippedScene() {
  static const std::unique_ptr<sea::LoadedScene> scene = [] {
    sea::Diagnostics problems;
    auto loaded = sea::loadSceneFile(std::string(SEA_SOURCE_DIR) + "/assets/scene/sea.json",
                                     registry(), problems);
    if (!loaded) __builtin_trap();
    return loaded;
  }();
  return *scene;
}

// Whether the line advances time past what is left of `budget`, which it takes from.
bool overBudget(const std::string& line, double& budget) {
  std::istringstream words(line);
  std::string command, seconds;
  words >> command >> seconds;
  if (command != "advance") return false;
  const double value = std::strtod(seconds.c_str(), nullptr);
  if (!(value > 0)) return false;
  if (value > budget) return true;
  budget -= value;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace sea;
  EventJournal journal;
  journal.enable();
  GameLog log(journal, nullptr);
  test::MemoryStore store;
  SilentAudio audio;
  Game game(shippedScene(), registry(), store, log, journal, audio);
  DriverTarget target;
  target.runtime = [&]() -> Runtime& { return game.runtime(); };
  target.restart = [&] { game.restart(); };
  target.storeEntries = [&] { return store.entries(); };
  target.screenshot = [](const std::string&) { return std::string("no screenshots here"); };
  target.endAd = [](const std::string&) { return std::string("no advertisement is on screen"); };
  target.wallAt = wallAtPosition;
  target.journal = &journal;
  Driver driver(std::move(target));

  std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
  std::string line;
  bool quit = false;
  double budget = kMostGameTime;
  for (int n = 0; n < kMostLines && !quit && std::getline(lines, line); ++n) {
    if (overBudget(line, budget)) continue;
    const nlohmann::json answer = driver.execute(line, quit);
    // Every answer is an object that says whether it went well, and can be written out.
    if (!answer.is_object() || !answer.contains("ok") || !answer["ok"].is_boolean()) {
      __builtin_trap();
    }
    answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
  return 0;
}
