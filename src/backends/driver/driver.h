#pragma once

#include <functional>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "host/vec3.h"
#include "runtime/language.h"

namespace sea {

class EventJournal;
class Node;
class Runtime;

// What the driver needs of the app it drives.
struct DriverTarget {
  std::function<Runtime&()> runtime;
  // Closes the app and starts it again on the same save store.
  std::function<void()> restart;
  std::function<std::vector<std::pair<std::string, bool>>()> storeEntries;
  // Writes the current frame as a PNG; an error text, or empty on success.
  std::function<std::string(const std::string& path)> screenshot;
  // Ends the advertisement on screen; an error text, or empty on success.
  std::function<std::string(const std::string& action)> endAd;
  // What the advertising services and the review flow show over the game.
  std::function<nlohmann::json()> adScreen;
  // What covers the whole game so that no press reaches it (a full-screen advertisement),
  // or empty.
  std::function<std::string()> coveredBy;
  // The wall shown at a panel position, if it is one of the wall table's.
  std::function<std::optional<int>(Vec3)> wallAt;
  // Shows every text in a language from now on, across restarts too.
  std::function<void(Language)> setLanguage;
  EventJournal* journal = nullptr;
};

// The headless front-end: one command per input line, one JSON object per output line, game
// time advanced only by `advance`, in frames of exactly 1/60 s.
class Driver {
 public:
  explicit Driver(DriverTarget target) : target_(std::move(target)) {}
  // Reads commands until `quit` or the end of input; returns the exit code.
  int run(std::istream& in, std::ostream& out);
  // Answers one command line. Sets `quit` when the driver should stop.
  nlohmann::json execute(const std::string& line, bool& quit);
  // Takes over an app whose frames have run to `seconds` without the driver (a live page):
  // the next `advance` goes on from the first whole frame at or after it.
  void continueFrom(double seconds);

  static constexpr int kFramesPerSecond = 60;

 private:
  nlohmann::json advance(const std::vector<std::string>& args);
  nlohmann::json click(const std::vector<std::string>& args);
  nlohmann::json press(const std::vector<std::string>& args);
  nlohmann::json buttons();
  nlohmann::json shown(const std::vector<std::string>& args);
  nlohmann::json get(const std::vector<std::string>& args);
  nlohmann::json text(const std::vector<std::string>& args);
  nlohmann::json wall();
  nlohmann::json events();
  nlohmann::json call(const std::vector<std::string>& args);
  // A key of the keyboard, or a button of the gamepad, pressed and released.
  nlohmann::json key(bool pad, const std::string& name);
  nlohmann::json language(const std::vector<std::string>& args);
  nlohmann::json restart();
  nlohmann::json pause(bool paused);
  // An error answer when a press cannot reach the game now.
  std::optional<nlohmann::json> pressBlocked();

  // An object by its name or by "Class.field"; sets `error` when there is none.
  Node* object(const std::string& name, std::string& error);
  double time() const { return static_cast<double>(frames_) / kFramesPerSecond; }

  DriverTarget target_;
  long long frames_ = 0;
  // The game time that `advance` has asked for so far; frames run up to it.
  double requested_ = 0;
  bool paused_ = false;
};

}  // namespace sea
