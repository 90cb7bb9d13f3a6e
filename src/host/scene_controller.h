#pragma once

#include <functional>
#include <string>

#include "host/forward.h"
#include "host/services.h"
#include "host/sound.h"

namespace sea {

// What the runtime offers one controller: its own object, its sound player, the timed-call
// queue, scene loading and the host services.
class ControllerHost {
 public:
  virtual ~ControllerHost() = default;
  virtual SceneObject& object() = 0;
  virtual SoundPlayer& soundPlayer() = 0;
  // Runs `step` once on the frame loop after `delaySeconds` of game time. Never cancelled;
  // dropped with the controller when the scene is loaded again.
  virtual void schedule(double delaySeconds, std::function<void()> step) = 0;
  // Loads the named scene at the end of the current frame.
  virtual void loadScene(const std::string& name) = 0;
  // Keeps this controller's object (and the controller) alive across scene loads. One
  // controller of a class is kept: one kept from an earlier load is destroyed now.
  virtual void keepAcrossLoads() = 0;
  virtual Services& services() = 0;
};

// Base of every controller. The runtime calls OnActivate when the controller's object is
// first visible, Start right after it, Update every frame while the object is visible and
// OnDestroy when the controller is destroyed (each scene load). Button operations are bound by
// name through the class's binding table.
class SceneController {
 public:
  virtual ~SceneController() = default;

  virtual void OnActivate() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDestroy() {}
  // The app went into the background (true) or came back (false).
  virtual void OnPause(bool /*paused*/) {}

  void attach(ControllerHost& host) { host_ = &host; }

 protected:
  SceneObject& object() { return host_->object(); }
  void play(const SoundSlot& slot) { host_->soundPlayer().play(slot); }

  // Schedules a private step of this controller after `delaySeconds`.
  template <class C>
  void schedule(double delaySeconds, void (C::*step)()) {
    schedule(delaySeconds, [self = static_cast<C*>(this), step] { (self->*step)(); });
  }
  void schedule(double delaySeconds, std::function<void()> step) {
    host_->schedule(delaySeconds, std::move(step));
  }

  void loadScene(const std::string& name) { host_->loadScene(name); }
  void keepAcrossLoads() { host_->keepAcrossLoads(); }

  Log& log() { return host_->services().log; }
  SaveStore& store() { return host_->services().store; }
  PrimaryAdNetwork& primaryAds() { return host_->services().primaryAds; }
  SecondaryAdNetwork& secondaryAds() { return host_->services().secondaryAds; }
  ReviewService& reviewService() { return host_->services().review; }

 private:
  ControllerHost* host_ = nullptr;
};

}  // namespace sea
