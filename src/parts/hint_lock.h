#pragma once

#include <cstdint>

namespace sea {

// The hint lock: 0 locked, 1 unlocked (the scene binds it as "i"). Each piece of progress locks
// it; the rewarded video unlocks it.
struct HintLock {
  std::int32_t unlocked = 0;

  void lock() { unlocked = 0; }
  void unlock() { unlocked = 1; }
};

}  // namespace sea
