#pragma once

namespace sea {

// A list of scene listeners that a controller fires.
class EventHook {
 public:
  virtual ~EventHook() = default;
  virtual void fire() = 0;
};

}  // namespace sea
