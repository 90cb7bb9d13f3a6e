/*
 * Ties every action to a name, default keys and gamepad buttons in one constant table, and answers
 * the lookups by scanning it. A KeyBindings object turns the key lists of the table or of the
 * settings into pairs of key and action once, when it is made, so settings changed later need a
 * new object. The gamepad side reads the table directly and keeps no state.
 */
#include "runtime/key_input.h"

#include <algorithm>
#include <array>

#include "runtime/settings.h"

namespace sea {
namespace {

struct ActionInfo {
  KeyAction action;
  std::string_view name;
  std::string_view keys;  // the default keys
  std::string_view pad;   // the gamepad buttons
};

// Rows stand in the order of the enum, which allActions() passes on.
constexpr std::array<ActionInfo, 16> kActions{{
    {KeyAction::Left, "left", "Left", "dpleft"},
    {KeyAction::Right, "right", "Right", "dpright"},
    {KeyAction::Back, "back", "Down,Backspace", "dpdown"},
    {KeyAction::Next, "next", "Tab", "rightshoulder"},
    {KeyAction::Previous, "previous", "Shift+Tab,Up", "leftshoulder,dpup"},
    {KeyAction::Press, "press", "Enter,Space", "a"},
    {KeyAction::Close, "close", "Escape", "b,start"},
    {KeyAction::Item1, "item1", "1", ""},
    {KeyAction::Item2, "item2", "2", ""},
    {KeyAction::Item3, "item3", "3", ""},
    {KeyAction::Item4, "item4", "4", ""},
    {KeyAction::Item5, "item5", "5", ""},
    {KeyAction::Item6, "item6", "6", ""},
    {KeyAction::Item7, "item7", "7", ""},
    {KeyAction::Item8, "item8", "8", ""},
    {KeyAction::Item9, "item9", "9", ""},
}};

// Every KeyAction needs a row in the table: the search result is dereferenced without a test for
// the end.
const ActionInfo& info(KeyAction action) {
  return *std::find_if(kActions.begin(), kActions.end(),
                       [&](const ActionInfo& a) { return a.action == action; });
}

// Calls `each` with every name of a comma-separated list.
template <typename F>
void forEachName(std::string_view list, F each) {
  // "Up,,A" gives Up and A, as empty names are skipped. Blanks are kept, so in "Up, A" the second
  // name is " A", which isKeyName() refuses.
  while (!list.empty()) {
    auto comma = list.find(',');
    std::string_view name = list.substr(0, comma);
    if (!name.empty()) each(name);
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
}

const std::vector<std::string_view> kNamedKeys = {
    "Left", "Right", "Up", "Down", "Tab", "Shift+Tab", "Enter", "Space", "Escape", "Backspace"};

}  // namespace

std::string_view actionName(KeyAction action) {
  return info(action).name;
}

std::optional<KeyAction> actionNamed(std::string_view name) {
  for (const ActionInfo& a : kActions) {
    if (a.name == name) return a.action;
  }
  return std::nullopt;
}

const std::vector<KeyAction>& allActions() {
  static const std::vector<KeyAction> all = [] {
    std::vector<KeyAction> out;
    for (const ActionInfo& a : kActions)
      out.push_back(a.action);
    return out;
  }();
  return all;
}

bool isKeyName(std::string_view name) {
  if (std::find(kNamedKeys.begin(), kNamedKeys.end(), name) != kNamedKeys.end()) return true;
  if (name.size() == 1)
    return (name[0] >= '0' && name[0] <= '9') || (name[0] >= 'A' && name[0] <= 'Z');
  // For "F12" n goes from 1 to 12, while "F13" fails the range. A lone "F" was already taken as a
  // letter above.
  if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F') {
    int n = 0;
    for (char c : name.substr(1)) {
      if (c < '0' || c > '9') return false;
      n = n * 10 + (c - '0');
    }
    return n >= 1 && n <= 12;
  }
  return false;
}

const std::vector<std::string_view>& padButtons() {
  static const std::vector<std::string_view> all = {
      "a",    "b",      "x",      "y",      "back", "start", "leftshoulder", "rightshoulder",
      "dpup", "dpdown", "dpleft", "dpright"};
  return all;
}

bool isPadButton(std::string_view name) {
  const auto& all = padButtons();
  return std::find(all.begin(), all.end(), name) != all.end();
}

std::string KeyBindings::settingName(KeyAction action) {
  return "keys." + std::string(actionName(action));
}

std::string KeyBindings::defaultKeys(KeyAction action) {
  return std::string(info(action).keys);
}

KeyBindings::KeyBindings(const Settings* settings) {
  for (const ActionInfo& a : kActions) {
    // An empty list from the settings leaves the action without a key; the defaults are not put in
    // its place.
    std::string keys = settings ? settings->get(settingName(a.action)) : std::string(a.keys);
    forEachName(keys, [&](std::string_view key) {
      if (isKeyName(key)) keys_.emplace_back(key, a.action);
    });
  }
}

// Pairs stand in table order, so a key given to both Left and Right does Left.
std::optional<KeyAction> KeyBindings::forKey(std::string_view key) const {
  for (const auto& [name, action] : keys_) {
    if (name == key) return action;
  }
  return std::nullopt;
}

// The buttons x, y and back are valid names but stand in no row, so they give nothing; the Back
// action is on dpdown.
std::optional<KeyAction> KeyBindings::forPad(std::string_view button) {
  for (const ActionInfo& a : kActions) {
    std::optional<KeyAction> found;
    forEachName(a.pad, [&](std::string_view b) {
      if (b == button) found = a.action;
    });
    if (found) return found;
  }
  return std::nullopt;
}

}  // namespace sea
