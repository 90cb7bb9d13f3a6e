#pragma once

#include <functional>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <vector>

#include "host/log.h"

namespace sea {

// What the game did, in order, each with its game time: sounds, log lines, saves, scene
// loads, music changes, advertising and review calls. The driver hands it out; in a window
// it stays disabled and records nothing.
class EventJournal {
 public:
  void enable() { enabled_ = true; }
  void setClock(std::function<double()> clock) { clock_ = std::move(clock); }
  // `event` is a JSON object with at least "type"; the time is added here.
  void record(nlohmann::json event);
  std::vector<nlohmann::json> take();

 private:
  bool enabled_ = false;
  std::function<double()> clock_;
  std::vector<nlohmann::json> events_;
};

// The game's log: lines go to the journal, and to `echo` when one is given.
class GameLog final : public Log {
 public:
  GameLog(EventJournal& journal, std::ostream* echo) : journal_(journal), echo_(echo) {}
  void info(std::string_view text) override { write("info", text); }
  void warning(std::string_view text) override { write("warning", text); }

 private:
  void write(const char* level, std::string_view text);
  EventJournal& journal_;
  std::ostream* echo_;
};

}  // namespace sea
