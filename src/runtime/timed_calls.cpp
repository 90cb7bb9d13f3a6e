#include "runtime/timed_calls.h"

namespace sea {

// Time is compared with this much slack, so that a call due at 1.4 s runs on the frame whose
// time, summed from 1/60 s steps, reads 1.39999999.
constexpr double kTimeSlack = 1e-7;

void TimedCalls::schedule(double dueTime, std::function<void()> step) {
  queue_.push({dueTime, nextSequence_++, std::move(step)});
}

void TimedCalls::runDue(double now) {
  const std::uint64_t limit = nextSequence_;
  std::vector<Entry> later;
  while (!queue_.empty() && queue_.top().due <= now + kTimeSlack) {
    Entry e = queue_.top();
    queue_.pop();
    if (e.sequence >= limit) {
      later.push_back(std::move(e));
      continue;
    }
    e.step();
  }
  for (auto& e : later)
    queue_.push(std::move(e));
}

void TimedCalls::clear() {
  queue_ = {};
}

}  // namespace sea
