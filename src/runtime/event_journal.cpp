/*
 * Stamps events with the game time and keeps them in a bounded queue under a lock until a reader
 * takes them all at once; log lines enter by the same path.
 */
#include "runtime/event_journal.h"

#include <cmath>
#include <iterator>
#include <nlohmann/json.hpp>
#include <ostream>

namespace sea {

EventJournal::EventJournal() = default;
EventJournal::~EventJournal() = default;

void EventJournal::record(nlohmann::json event) {
  if (!enabled_) return;
  // Times are multiples of a frame; round away the binary noise for readers.
  double t = clock_ ? clock_() : 0.0;
  // Six decimals are kept: 1.23456789 becomes 1.234568.
  event["time"] = std::round(t * 1e6) / 1e6;
  std::lock_guard lock(mutex_);
  if (events_.size() == kCapacity) {
    events_.pop_front();
    ++dropped_;
  }
  events_.push_back(std::move(event));
}

std::vector<nlohmann::json> EventJournal::take() {
  std::lock_guard lock(mutex_);
  std::vector<nlohmann::json> out(std::make_move_iterator(events_.begin()),
                                  std::make_move_iterator(events_.end()));
  events_.clear();
  // The count restarts with the list, so a caller that wants it must read dropped() before take().
  dropped_ = 0;
  return out;
}

void GameLog::write(const char* level, std::string_view text) {
  journal_.record({{"type", "log"}, {"level", level}, {"text", std::string(text)}});
  if (echo_) *echo_ << "[" << level << "] " << text << std::endl;
}

}  // namespace sea
