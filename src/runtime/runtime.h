#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/catalogue.h"
#include "runtime/frame.h"
#include "runtime/key_input.h"
#include "runtime/keyboard_focus.h"
#include "runtime/save_notice.h"
#include "runtime/settings.h"
#include "runtime/shown_texts.h"
#include "runtime/timed_calls.h"

namespace sea {

class AudioOut;
class ControllerRegistry;
class EventJournal;
class Node;
class Scene;
struct ControllerSlot;
struct LoadedScene;
struct MusicDef;
struct Services;

// Runs one app: the current scene instance, its controllers' life cycle, the frame loop, the
// timed-call queue and presses. Both front-ends drive it the same way.
class Runtime {
 public:
  Runtime(const LoadedScene& scene, const ControllerRegistry& registry, Services& services,
          AudioOut& audio, EventJournal& journal);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // Loads the scene and starts the controllers on visible objects.
  void start();
  // One frame at game time `now` (seconds since start).
  void frame(double now);
  // A press at a canvas point through the hit test; the name of what took it, if anything. It
  // hides the keyboard's focus ring.
  std::optional<std::string> press(float x, float y);
  // A key or gamepad action on the current screen (keyboard_focus.h); the name of what it
  // pressed or moved, if anything.
  std::optional<std::string> act(KeyAction action);
  // The control the focus ring is on, or empty.
  std::string focus() const;
  // The player's settings: those given (kept by the app across restarts), or the runtime's own.
  void useSettings(Settings& settings) { settings_ = &settings; }
  Settings& settings() { return *settings_; }
  const KeyBindings& keys() const { return keys_; }
  // Shows the settings on the scene: its mixers and sliders, the text size and the keys. Each
  // load does it.
  void applySettings();
  // Runs one operation as a bound button would. False when the controller or the operation
  // does not exist, or the operation needs a number.
  bool call(std::string_view controllerName, std::string_view operationName);
  // What the current frame shows and which buttons a press reaches now; with `markHotspots`,
  // every hotspot marked over it; with Covered::Kept, what opaque covers hide as well.
  FrameDrawData drawData(bool markHotspots = false, Covered covered = Covered::LeftOut) const;
  // The buttons a press reaches now, without the rest of the frame.
  std::vector<Button> buttons() const { return buttonsOf(*scene_); }
  // Closes the app: every controller is destroyed, survivors included.
  void shutdown();
  // The app went into the background (true) or came back (false): told to every started
  // controller whose object is visible.
  void pause(bool paused);
  // Runs at the start of every frame, before any controller: the host's services deliver
  // their callbacks there, on the game thread.
  void onFrameStart(std::function<void(double now)> work) { frameStart_ = std::move(work); }

  // Shows every text in `language` from the next frame on; Japanese at start.
  void setLanguage(Language language);
  // What the player reads for a Japanese source text, in the language shown.
  const Translation& translation() const;

  double time() const { return time_; }
  // When the next timed call is due or the save notice changes; none when neither will.
  std::optional<double> nextDue() const;
  // What the frame says about saving.
  SaveNotice& saveNotice() { return saveNotice_; }
  // Whether a tween is still on its way at the current time.
  bool animating() const;
  Scene& scene() { return *scene_; }
  // A controller of the current scene or one kept across loads, by name.
  ControllerSlot* controller(std::string_view name);
  // The topmost pressable node at a point, if any.
  Node* hitTest(float x, float y) { return sea::hitTest(*scene_, x, y); }

 private:
  class Host;
  class Player;

  void afterInput();
  std::optional<std::string> pressAt(float x, float y);
  void mixerSet(std::string_view parameter, float value);
  // The text size and the language follow their mixer parameters ("TextSize": 0, 1 or 2;
  // "Language": 0 Japanese, 1 English).
  void showSetting(std::string_view parameter, float value);
  void loadNow();
  void destroyScene();
  void startPending();
  void updateMusic();
  void applyPendingLoad();
  void requestLoad(const std::string& name);
  void keep(ControllerSlot& slot);
  // Drops the scenes left behind that no longer hold a survivor.
  void releaseUnheldScenes();
  std::vector<ControllerSlot*> liveSlots();

  const LoadedScene& loaded_;
  const ControllerRegistry& registry_;
  Services& services_;
  AudioOut& audio_;
  EventJournal& journal_;
  TimedCalls timed_;
  SaveNotice saveNotice_;
  double time_ = 0;
  // The time as other threads may read it: the journal stamps a reward logged off the game thread.
  std::atomic<double> publishedTime_ = 0;
  std::unique_ptr<Scene> scene_;
  // Scenes left behind by a load that still hold controllers kept across loads.
  std::vector<std::unique_ptr<Scene>> retained_;
  std::vector<ControllerSlot*> survivors_;
  std::vector<ControllerSlot*> keepRequests_;
  std::optional<std::string> pendingLoad_;
  std::vector<const MusicDef*> music_;
  std::function<void(double)> frameStart_;
  // The extents of the scene's draw lists, which outlive every load of the scene.
  mutable DrawBounds drawBounds_;
  // The scene's texts in each language, kept for as long as the runtime.
  mutable ShownTexts japanese_, english_;
  ShownTexts* shownTexts_ = &japanese_;
  bool shutDown_ = false;
  Settings ownSettings_;
  Settings* settings_ = &ownSettings_;
  KeyBindings keys_;
  KeyboardFocus focus_;
};

}  // namespace sea
