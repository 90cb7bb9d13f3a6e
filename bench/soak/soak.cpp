// The soak: presses random buttons of those the game lists, clicks random points, lets time
// pass and now and then restarts the game, checking the game's invariants after every action
// and that every listed button takes its press. Prints actions per second and memory; exits 1 at
// the first fault, with the actions that led to it.

#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <set>
#include <string>

#include "app/controller_types.h"
#include "app/game.h"
#include "backends/driver/driver.h"
#include "backends/services/sqlite_save_store.h"
#include "invariants.h"
#include "navigation/wall_table.h"
#include "runtime/audio_out.h"
#include "runtime/scene_loader.h"

namespace sea::soak {
namespace {

namespace fs = std::filesystem;

// The memory the process holds now, in MiB.
double residentMiB() {
  // The first two numbers of statm are the total and the resident size, both in pages: 25600
  // resident pages of 4096 bytes make 100 MiB. If the file cannot be read, the result is 0.
  long pages = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

double peakMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024;  // reported in KiB
}

// The commands of the soak, drawn at random.
class Actions {
 public:
  // The generator starts from the seed alone, so a run with the same build and seed repeats its
  // commands as long as the game lists the same buttons in the same order.
  explicit Actions(unsigned seed) : random_(seed) {}

  // The next command, given the buttons listed now.
  std::string next(const nlohmann::json& buttons) {
    // Of 1000 rolls, 3 restart, 547 press, 200 click and 250 let time pass. With no button listed,
    // the rolls meant for a press fall through to a click, which then takes 747.
    const int roll = std::uniform_int_distribution<int>(0, 999)(random_);
    if (roll < 3) return "restart";
    if (roll < 550 && !buttons.empty()) {
      std::uniform_int_distribution<std::size_t> pick(0, buttons.size() - 1);
      return "press " + buttons[pick(random_)]["name"].get<std::string>();
    }
    if (roll < 750) {
      return "click " + std::to_string(std::uniform_int_distribution<int>(0, 1079)(random_)) + " " +
             std::to_string(std::uniform_int_distribution<int>(0, 1919)(random_));
    }
    // From one frame to two seconds of game time, counted at 60 frames a second: 30 frames become
    // "advance 0.500000".
    const int frames = std::uniform_int_distribution<int>(1, 120)(random_);
    return "advance " + std::to_string(frames / 60.0);
  }

 private:
  std::mt19937 random_;
};

// What an answer says is wrong with the command that got it, if anything.
std::optional<std::string> faultIn(const std::string& command, const nlohmann::json& answer) {
  // The test for an object must come first, since `value` throws on any other kind of JSON.
  if (!answer.is_object() || answer.value("ok", false) != true) return "failed: " + answer.dump();
  // "press Tape" leaves "Tape" to compare with the answer; for any other command this stays empty
  // and the comparison is skipped. An answer that names no pressed button reads as "" and so
  // counts as a fault.
  const std::string pressed = command.rfind("press ", 0) == 0 ? command.substr(6) : "";
  if (!pressed.empty() && answer.value("pressed", "") != pressed) {
    return "a listed button did not take its press: " + answer.dump();
  }
  return std::nullopt;
}

struct Options {
  long actions = 100000;
  unsigned seed = 1;
};

// Returns 0 when every action passed, 1 at a fault, and 2 when the scene does not load or the
// temporary folder cannot be made.
int run(const Options& options) {
  ControllerRegistry registry(controllerTypes());
  Diagnostics problems;
  auto scene =
      loadSceneFile(std::string(SEA_SOURCE_DIR) + "/assets/scene/sea.json", registry, problems);
  if (!scene) {
    std::cerr << problems.report();
    return 2;
  }
  // mkdtemp replaces the six X's in place, so `folder` holds the real path from here on.
  std::string folder = (fs::temp_directory_path() / "sea-soak-XXXXXX").string();
  if (!mkdtemp(folder.data())) return 2;
  EventJournal journal;
  journal.enable();
  GameLog log(journal, nullptr);
  int status = 0;
  {
    // The order of declaration in this block matters: the driver's callbacks refer to the game and
    // the store, and the game to the store, so they are destroyed in reverse. The block ends
    // before the folder is removed, when nothing here uses the save file any more.
    auto store = SqliteSaveStore::open(fs::path(folder) / "save.db", log);
    SilentAudio audio;
    Game game(*scene, registry, *store, log, journal, audio);
    DriverTarget target;
    target.runtime = [&]() -> Runtime& { return game.runtime(); };
    target.restart = [&] { game.restart(); };
    target.storeEntries = [&] { return store->entries(); };
    target.screenshot = [](const std::string&) { return std::string("no screenshots in a soak"); };
    target.endAd = [](const std::string&) { return std::string("no advertisement is on screen"); };
    target.wallAt = wallAtPosition;
    target.journal = &journal;
    Driver driver(std::move(target));

    Actions actions(options.seed);
    std::deque<std::string> recent;
    std::set<std::string> pressed;  // every button that took a press, to show the ground covered
    long restarts = 0;
    bool quit = false;
    double settledMiB = 0;
    const auto began = std::chrono::steady_clock::now();
    for (long n = 0; n < options.actions && status == 0; ++n) {
      // Asked again before each action, because the last one may have changed which buttons are on
      // screen; a press must name one that is listed now.
      const nlohmann::json buttons = driver.execute("buttons", quit)["buttons"];
      const std::string command = actions.next(buttons);
      recent.push_back(command);
      // The command is added before it runs, so the 40 kept for a fault report end with the one
      // that caused it.
      if (recent.size() > 40) recent.pop_front();
      const nlohmann::json answer = driver.execute(command, quit);
      std::optional<std::string> fault = faultIn(command, answer);
      if (answer.contains("pressed") && answer["pressed"].is_string())
        pressed.insert(answer["pressed"]);
      restarts += command == "restart";
      // A bad answer takes precedence: the state of the game is examined only when the command
      // itself went well.
      if (!fault) fault = brokenInvariant(game.runtime());
      if (n % 100 == 0) driver.execute("events", quit);
      // With 100000 actions this samples once, at n = 10000, so that growth after the start-up
      // phase shows against the figure at the end. A run that faults earlier reports 0.
      if (n == options.actions / 10) settledMiB = residentMiB();
      if (fault) {
        std::cerr << "soak: after action " << n + 1 << " (" << command << "): " << *fault
                  << "\nthe last actions:\n";
        for (const std::string& line : recent)
          std::cerr << "  " << line << "\n";
        status = 1;
      }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf(
        "soak: %ld actions in %.1f s: %.0f actions per second; %zu buttons pressed, %ld restarts; "
        "resident memory %.1f MiB after the first tenth, %.1f MiB at the end, peak %.1f MiB\n",
        options.actions, seconds, static_cast<double>(options.actions) / seconds, pressed.size(),
        restarts, settledMiB, residentMiB(), peakMiB());
  }
  // Reached after a fault as well, so the save file does not outlive the run; a failure to remove
  // it leaves the exit status as it is.
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  return status;
}

}  // namespace
}  // namespace sea::soak

int main(int argc, char** argv) {
  sea::soak::Options options;
  CLI::App cli{"Random presses and clicks on the game, checking its invariants after each."};
  // Zero and negative counts are refused while parsing, so the loop runs at least once and the
  // rate is never worked out for no actions.
  cli.add_option("--actions", options.actions, "how many actions")->check(CLI::PositiveNumber);
  cli.add_option("--seed", options.seed, "seed of the random actions");
  // The macro returns from main by itself on a bad option or `--help`, before any game is built.
  CLI11_PARSE(cli, argc, argv);
  return sea::soak::run(options);
}
