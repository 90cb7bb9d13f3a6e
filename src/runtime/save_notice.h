#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "runtime/catalogue.h"
#include "runtime/frame.h"

namespace sea {

class EventJournal;
class SaveStore;

// What the player is told about saving: nothing while every change reaches the disk; a small
// notice while changes wait for the save file or fail to reach it, and a brief one when they
// finally do; at exit, that the changes still waiting are being written, and how many could
// not be. It is drawn over the frame in a thin strip where nothing can be pressed, like any
// other primitives, so the window, the driver's screenshots and the page all show it; each
// change of it is an event in the journal.
//
// While changes wait for the file it tries to write them once a second.
class SaveNotice {
 public:
  enum class State { Quiet, Waiting, Failing, Saved, Closing, Lost };

  // How long the notice that the changes have reached the disk stays, and how often changes
  // waiting for the file are tried again.
  static constexpr double kSavedSeconds = 3;
  static constexpr double kRetrySeconds = 1;

  SaveNotice(SaveStore& store, EventJournal& journal) : store_(store), journal_(journal) {}

  // At each frame.
  void update(double now);
  // When the notice next changes of itself (the brief one goes, waiting changes are tried).
  std::optional<double> nextChange() const;

  // At exit: true when changes still wait for the file, which the notice now says it writes.
  bool closing();
  // Then: writes them, waiting up to `waitMs` for the file, and says how it went.
  void finishClosing(int waitMs);

  State state() const { return state_; }
  // What it says, in Japanese; empty when quiet.
  const std::string& text() const { return text_; }
  // Everything it may say, as written in Japanese ("{}" stands for a number).
  static const std::vector<std::string>& texts();

  // Appends the notice to a frame, in the first strip of the canvas that holds none of the
  // frame's hotspots; where every strip holds one it is left out of that frame. Its text is
  // shown through `tr`.
  void addTo(FrameDrawData& frame, const Translation& tr) const;

 private:
  void become(State state, std::string said, std::string number = "");

  SaveStore& store_;
  EventJournal& journal_;
  State state_ = State::Quiet;
  std::string text_;
  std::string said_, number_;  // the text as written and the number put in for its "{}"
  double now_ = 0;
  double savedUntil_ = 0;
  std::optional<double> nextRetry_;
};

}  // namespace sea
