#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <queue>
#include <vector>

namespace sea {

// Pending timed calls, ordered by due time and then by the order they were scheduled in.
// A call runs on the first frame whose time is at or after its due time.
class TimedCalls {
 public:
  void schedule(double dueTime, std::function<void()> step);
  // Runs every call due at `now` that was pending when this call began; calls scheduled while
  // running wait for a later frame even when already due.
  void runDue(double now);
  void clear();
  std::size_t pending() const { return queue_.size(); }
  // When the first pending call is due; none when nothing is pending.
  std::optional<double> nextDue() const {
    return queue_.empty() ? std::nullopt : std::optional<double>(queue_.top().due);
  }

 private:
  struct Entry {
    double due;
    std::uint64_t sequence;
    std::function<void()> step;
  };
  struct Later {
    bool operator()(const Entry& a, const Entry& b) const {
      return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
    }
  };
  std::priority_queue<Entry, std::vector<Entry>, Later> queue_;
  std::uint64_t nextSequence_ = 0;
};

}  // namespace sea
