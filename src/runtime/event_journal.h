#pragma once

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <list>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <string_view>
#include <vector>

#include "host/log.h"

namespace sea {

// What the game did, in order, each with its game time: sounds, log lines, saves, scene
// loads, music changes, advertising and review calls. The driver hands it out; in a window
// it stays disabled and records nothing. It keeps the newest kCapacity events: a reader that
// never takes them does not make it grow without bound. Recording is safe from any thread: the
// reward of an advertisement is logged from the network's own thread.
class EventJournal {
 public:
  static constexpr std::size_t kCapacity = 10000;

  // Out of line, as is everything that touches an event: only the files that make events see
  // the whole JSON type.
  EventJournal();
  ~EventJournal();

  void enable() { enabled_ = true; }
  void setClock(std::function<double()> clock) { clock_ = std::move(clock); }
  // `event` is a JSON object with at least "type"; the time is added here.
  void record(nlohmann::json event);
  // Everything kept since the last take, oldest first.
  std::vector<nlohmann::json> take();
  // How many events were dropped, the oldest first, since the last take.
  std::size_t dropped() const {
    std::lock_guard lock(mutex_);
    return dropped_;
  }

 private:
  mutable std::mutex mutex_;
  bool enabled_ = false;
  std::function<double()> clock_;
  std::list<nlohmann::json> events_;
  std::size_t dropped_ = 0;
};

// The game's log: lines go to the journal, and to `echo` when one is given.
class GameLog final : public Log {
 public:
  GameLog(EventJournal& journal, std::ostream* echo) : journal_(journal), echo_(echo) {}
  void info(std::string_view text) override { write("info", text); }
  void warning(std::string_view text) override { write("warning", text); }
  // From now on lines go to `echo` as well (none to stop).
  void echoTo(std::ostream* echo) { echo_ = echo; }

 private:
  void write(const char* level, std::string_view text);
  EventJournal& journal_;
  std::ostream* echo_;
};

}  // namespace sea
