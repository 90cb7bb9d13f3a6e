/*
 * Lets a player without a pointer work the screen: each button gets a role from the calls bound to
 * it and from its place, and an action becomes a press, a slider value or a move of the focus.
 * Nothing here presses or slides; act() returns the outcome and the caller carries it out. The
 * only state is the name of the focused button, looked up anew in the list given with each call,
 * so the focus survives a rebuilt list.
 */
#include "runtime/keyboard_focus.h"

#include <algorithm>

#include "runtime/scene.h"

namespace sea {
namespace {

constexpr std::string_view kNavigation = "move.";
constexpr std::string_view kMain = "Item.";
constexpr std::string_view kOpenMenu = "Item.PushButtonMenu";
constexpr const char* kViewPanel = "panelWalls";
constexpr const char* kBar = "InventoryBar";
// Arrows stand in the outer fifth of the canvas on either side.
constexpr float kArrowBand = kCanvasWidth / 5;
// A key moves a slider by a tenth of its range.
constexpr float kSlideStep = 0.1f;

bool startsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

bool onViewPanel(const Node& node) {
  for (const Node* n = node.parent(); n; n = n->parent()) {
    if (n->name() == kViewPanel) return true;
  }
  return false;
}

}  // namespace

// The order of the tests matters: a menu or close call decides even for a button on the bar, and
// the position counts only when all calls go to navigation.
ControlRole roleOf(const Button& b) {
  const Node& n = *b.node;
  const auto& calls = n.calls();
  if (calls.empty()) return ControlRole::Other;
  for (const BoundCall& c : calls) {
    if (c.text == kOpenMenu) return ControlRole::Menu;
    if (startsWith(c.text, kMain) && c.text.back() == 'F') return ControlRole::Close;
  }
  if (n.parent() && n.parent()->name() == kBar) return ControlRole::BarItem;
  bool navigation = std::all_of(calls.begin(), calls.end(),
                                [](const BoundCall& c) { return startsWith(c.text, kNavigation); });
  if (!navigation || onViewPanel(n)) return ControlRole::Other;
  float cx = b.x + b.w / 2;
  // The middle is compared, so a wide button that merely reaches into the band is no arrow; a
  // middle exactly on the border gives Back.
  if (cx < kArrowBand) return ControlRole::LeftArrow;
  if (cx > kCanvasWidth - kArrowBand) return ControlRole::RightArrow;
  return ControlRole::Back;
}

std::vector<const Button*> readingOrder(const std::vector<Button>& buttons) {
  std::vector<const Button*> byTop;
  for (const Button& b : buttons)
    byTop.push_back(&b);
  std::stable_sort(byTop.begin(), byTop.end(), [](auto* a, auto* b) { return a->y < b->y; });
  // A row is every button whose middle lies within the height of the row's first.
  std::vector<const Button*> out;
  for (std::size_t start = 0; start < byTop.size();) {
    // With a first button at y 100 and height 40 the limit is 140: one of the same height at y 115
    // has its middle at 135 and joins, one at y 125 has 145 and starts the next row.
    float bottom = byTop[start]->y + byTop[start]->h;
    std::size_t end = start + 1;
    while (end < byTop.size() && byTop[end]->y + byTop[end]->h / 2 < bottom)
      ++end;
    std::vector<const Button*> row(byTop.begin() + static_cast<long>(start),
                                   byTop.begin() + static_cast<long>(end));
    std::stable_sort(row.begin(), row.end(), [](auto* a, auto* b) { return a->x < b->x; });
    out.insert(out.end(), row.begin(), row.end());
    start = end;
  }
  return out;
}

const Button* KeyboardFocus::focused(const std::vector<Button>& buttons) const {
  if (name_.empty()) return nullptr;
  for (const Button& b : buttons) {
    if (b.node->name() == name_) return &b;
  }
  return nullptr;
}

// The target points into the caller's button list, which must outlive the outcome.
KeyOutcome KeyboardFocus::pressOf(const Button& b) const {
  KeyOutcome out;
  out.kind = KeyOutcome::Kind::Press;
  out.x = b.x + b.w / 2;
  out.y = b.y + b.h / 2;
  out.target = &b;
  return out;
}

KeyOutcome KeyboardFocus::act(KeyAction action, const std::vector<Button>& buttons) {
  std::vector<const Button*> order = readingOrder(buttons);
  const Button* current = focused(buttons);
  auto firstWith = [&](ControlRole role) -> const Button* {
    for (const Button* b : order) {
      if (roleOf(*b) == role) return b;
    }
    return nullptr;
  };
  switch (action) {
    case KeyAction::Next:
    case KeyAction::Previous: {
      if (order.empty()) return {};
      // No focus, or one no longer on screen, gives the end: Next then starts at the first button
      // and Previous at the last.
      auto at = std::find(order.begin(), order.end(), current);
      std::size_t n = order.size(), k = static_cast<std::size_t>(at - order.begin());
      // With four buttons, Next from index 3 gives 4 % 4 = 0 and Previous from 0 gives 3 % 4 = 3;
      // adding n first keeps the unsigned index from going below zero.
      std::size_t next = action == KeyAction::Next ? (at == order.end() ? 0 : (k + 1) % n)
                                                   : (at == order.end() ? n - 1 : (k + n - 1) % n);
      name_ = order[next]->node->name();
      return {};
    }
    case KeyAction::Press:
      // Without a focus the first Press only places it; the next one presses.
      if (!current) {
        if (!order.empty()) name_ = order.front()->node->name();
        return {};
      }
      // A slider moves by Left and Right; a press would set it to its middle.
      return current->node->sliderCall() ? KeyOutcome{} : pressOf(*current);
    case KeyAction::Left:
    case KeyAction::Right: {
      if (current && current->node->sliderCall()) {
        const SliderDef& def = *current->node->def().slider;
        // For a range of 0 to 10 a step is 1, so Left at 0.5 would give -0.5 and is clamped to 0.
        float step = (def.max - def.min) * kSlideStep * (action == KeyAction::Left ? -1 : 1);
        KeyOutcome out;
        out.kind = KeyOutcome::Kind::Slide;
        out.value = std::clamp(current->node->sliderValue() + step, def.min, def.max);
        out.target = current;
        return out;
      }
      const Button* arrow =
          firstWith(action == KeyAction::Left ? ControlRole::LeftArrow : ControlRole::RightArrow);
      return arrow ? pressOf(*arrow) : KeyOutcome{};
    }
    case KeyAction::Back: {
      const Button* back = firstWith(ControlRole::Back);
      return back ? pressOf(*back) : KeyOutcome{};
    }
    case KeyAction::Close: {
      // The topmost close control: the last in draw order.
      for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
        if (roleOf(*it) == ControlRole::Close) return pressOf(*it);
      }
      const Button* menu = firstWith(ControlRole::Menu);
      return menu ? pressOf(*menu) : KeyOutcome{};
    }
    default: {
      // Counts on Item1 to Item9 being consecutive: Item3 gives 2, the third bar button in reading
      // order. A new action needs its own case, or it lands here.
      std::size_t n = static_cast<std::size_t>(action) - static_cast<std::size_t>(KeyAction::Item1);
      std::size_t seen = 0;
      for (const Button* b : order) {
        if (roleOf(*b) != ControlRole::BarItem) continue;
        if (seen++ == n) return pressOf(*b);
      }
      return {};
    }
  }
}

}  // namespace sea
