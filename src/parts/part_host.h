#pragma once

#include <functional>
#include <string>

#include "parts/hint_lock.h"
#include "parts/overlays.h"
#include "parts/progress.h"
#include "parts/sounds.h"

namespace sea {

class Log;
class SaveStore;
class PrimaryAdNetwork;
class SecondaryAdNetwork;

// What a part of Item uses of the controller that holds it.
class PartHost {
 public:
  virtual void playSound(Sound sound) = 0;
  // Runs `step` once on the frame loop after `delaySeconds`; dropped with the controller.
  virtual void scheduleStep(double delaySeconds, std::function<void()> step) = 0;
  // Saves true under the key of a progress flag: the last step of a piece of progress.
  virtual void saveFlag(bool Progress::*flag) = 0;
  virtual void loadSceneNamed(const std::string& name) = 0;
  virtual SaveStore& saveStore() = 0;
  virtual Log& hostLog() = 0;
  virtual PrimaryAdNetwork& primaryNetwork() = 0;
  virtual SecondaryAdNetwork& secondaryNetwork() = 0;

 protected:
  ~PartHost() = default;
};

// What every part is made with: the controller and the state all of them share.
struct PartContext {
  PartHost& host;
  Progress& progress;
  HintLock& hintLock;
  Overlays& overlays;
};

// Base of the parts: sounds, timed steps and saves through the controller.
class ItemPart {
 protected:
  explicit ItemPart(const PartContext& context)
      : host(context.host),
        progress(context.progress),
        hintLock(context.hintLock),
        overlays(context.overlays) {}

  void play(Sound sound) { host.playSound(sound); }
  // Schedules a private step of this part after `delaySeconds`.
  template <class P>
  void after(double delaySeconds, void (P::*step)()) {
    host.scheduleStep(delaySeconds, [self = static_cast<P*>(this), step] { (self->*step)(); });
  }
  void save(bool Progress::*flag) { host.saveFlag(flag); }

  PartHost& host;
  Progress& progress;
  HintLock& hintLock;
  Overlays& overlays;
};

}  // namespace sea
