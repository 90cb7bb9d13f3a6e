#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/game.h"
#include "backends/driver/driver.h"
#include "backends/web/browser_save_store.h"
#include "backends/web/browser_settings_store.h"
#include "backends/web/canvas_painter.h"
#include "backends/web/page_audio.h"
#include "backends/web/page_services.h"
#include "runtime/controller_registry.h"
#include "runtime/event_journal.h"

namespace sea {

// The game in the page: the scene, the browser's save store, sound, the canvas and the driver
// protocol on the same running app. Game time follows the page's clock until the first driver
// command; from then on it moves only with `advance`, as headless, so that a test drives the
// live page exactly as it drives the desktop's driver.
class PageApp {
 public:
  // Null with `error` set when the scene cannot be started.
  static std::unique_ptr<PageApp> open(const std::string& scenePath, std::string& error);

  struct FrameResult {
    bool painted = false;
    // Whether the page should ask for the next animation frame at once: the picture is still
    // changing, or a tween is on its way. When not, `wakeIn` says when to run again.
    bool awake = false;
  };
  // One animation frame of the page at `now` seconds (its own clock) on an output of this pixel
  // size. Paints the canvas when the frame looks different from the one painted last, or when
  // pictures have been decoded since.
  FrameResult frame(double now, int outputWidth, int outputHeight);
  // Seconds until a timed step of the game is due, on the page's clock; none when none is
  // pending (input, a decoded picture or a driver command wakes the page then).
  std::optional<double> wakeIn();
  // Resolves and paints the current frame whatever was painted before (for measuring); the
  // number of primitives painted.
  int repaint(int outputWidth, int outputHeight);
  // A press at an output pixel of the canvas (mouse or touch); with `drag`, only a slider
  // already held moves.
  void pointer(float px, float py, bool drag);
  void release() { heldSlider_ = nullptr; }
  // While on, every pressable hotspot is outlined (the H key held).
  void markHotspots(bool on) { hotspots_ = on; }
  // A key ("Left", "Tab", "1") or, with `pad`, a gamepad button ("a", "dpleft") pressed: what
  // the services show takes it first, then the game's focus and key actions.
  void key(const std::string& name, bool pad);
  // The page went into the background (hidden) or came back.
  void setPaused(bool paused);
  // Answers one driver command line with its JSON answer.
  std::string drive(const std::string& line);
  PageAudio& audio() { return audio_; }
  // Shows every text in the language of a code ("ja", "en"): the address's choice when `asked`,
  // else the browser's, which the player's choice in the settings outranks; false for another
  // code.
  bool setLanguage(const std::string& code, bool asked);

 private:
  PageApp(std::unique_ptr<LoadedScene> scene, std::unique_ptr<ControllerRegistry> registry,
          AdFill fill);

  // The page's journal records from the start, for the driver's `events`.
  struct RecordingJournal : EventJournal {
    RecordingJournal() { enable(); }
  };

  std::unique_ptr<ControllerRegistry> registry_;
  std::unique_ptr<LoadedScene> scene_;
  RecordingJournal journal_;
  GameLog log_;
  BrowserSaveStore store_;
  BrowserSettingsStore settings_{log_};
  PageAudio audio_;
  Game game_;
  PageServices services_{game_};
  Driver driver_;
  CanvasPainter painter_;
  double time_ = 0;
  std::optional<double> lastNow_;
  bool driven_ = false;
  bool paused_ = false;
  bool hotspots_ = false;
  std::optional<std::uint64_t> painted_;
  // What the last frame held, covered parts included, and how many frames in a row held it.
  std::uint64_t lastState_ = 0;
  int stillFrames_ = 0;
  const Node* heldSlider_ = nullptr;
};

}  // namespace sea
