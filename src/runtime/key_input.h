#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sea {

class Settings;

// What a key or a gamepad button does in the game.
enum class KeyAction {
  Left,      // the view the left arrow leads to; a held slider down
  Right,     // the view the right arrow leads to; a held slider up
  Back,      // the view the back button leads to
  Next,      // the focus to the next pressable control, in reading order
  Previous,  // the focus to the one before
  Press,     // presses the focused control
  Close,     // closes the topmost close-up, panel or menu, or opens the menu
  Item1,
  Item2,
  Item3,
  Item4,
  Item5,
  Item6,
  Item7,
  Item8,
  Item9,  // the n-th item in the bar
};

// The action's name, as settings and the driver write it ("left", "item3").
std::string_view actionName(KeyAction action);
std::optional<KeyAction> actionNamed(std::string_view name);
// Every action, in the order above.
const std::vector<KeyAction>& allActions();

// The names of keys, the same on every back-end: "Left", "Right", "Up", "Down", "Tab",
// "Shift+Tab", "Enter", "Space", "Escape", "Backspace", "0" to "9", "A" to "Z", "F1" to "F12".
bool isKeyName(std::string_view name);
// The gamepad buttons, named as SDL's game controller names them: "a", "b", "x", "y", "back",
// "start", "leftshoulder", "rightshoulder", "dpup", "dpdown", "dpleft", "dpright".
bool isPadButton(std::string_view name);
const std::vector<std::string_view>& padButtons();

// Which keys do what: the player's choice, kept in the settings as one entry per action
// ("keys.left" = "Left,A"), and the fixed gamepad layout.
class KeyBindings {
 public:
  // The default keys, or those the settings hold (a name that is no key's is left out).
  explicit KeyBindings(const Settings* settings = nullptr);
  std::optional<KeyAction> forKey(std::string_view key) const;
  static std::optional<KeyAction> forPad(std::string_view button);
  static std::string settingName(KeyAction action);
  static std::string defaultKeys(KeyAction action);

 private:
  std::vector<std::pair<std::string, KeyAction>> keys_;
};

}  // namespace sea
