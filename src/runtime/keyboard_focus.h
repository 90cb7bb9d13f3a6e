#pragma once

#include <optional>
#include <string>
#include <vector>

#include "runtime/frame.h"
#include "runtime/key_input.h"

namespace sea {

// What a control on screen is for a player without a pointer, found from what it calls and
// where it stands, so that a new view or panel needs nothing of its own:
// - the arrows and back buttons are the navigation controller's buttons that stand over the
//   view, not on the view panel: at the left edge the left arrow, at the right edge the right
//   arrow, elsewhere the back button;
// - a close control calls an operation of the main controller whose name ends in F (the
//   naming of every closing operation);
// - the menu button opens the menu; the items are the buttons on the inventory bar.
enum class ControlRole { Other, LeftArrow, RightArrow, Back, Close, Menu, BarItem };
ControlRole roleOf(const Button& button);

// The buttons in reading order: rows from the top, each from the left.
std::vector<const Button*> readingOrder(const std::vector<Button>& buttons);

// What an action asks of the app: nothing, a press at a point, or a slider moved to a value.
struct KeyOutcome {
  enum class Kind { None, Press, Slide } kind = Kind::None;
  float x = 0, y = 0;  // Press: the canvas point
  float value = 0;     // Slide: the new value
  const Button* target = nullptr;
};

// The focus ring of the keyboard and the gamepad: which button it is on, kept by name while
// the screen changes, and what each action does on the buttons of the screen.
class KeyboardFocus {
 public:
  // What `action` does on this screen; moves the focus for Next and Previous.
  KeyOutcome act(KeyAction action, const std::vector<Button>& buttons);
  // The focused button, if it is on screen.
  const Button* focused(const std::vector<Button>& buttons) const;
  const std::string& focusName() const { return name_; }
  // A pointer press hides the ring until a key moves it again.
  void clear() { name_.clear(); }

 private:
  KeyOutcome pressOf(const Button& b) const;
  std::string name_;
};

}  // namespace sea
