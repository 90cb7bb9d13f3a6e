/*
 * Explores the game as a graph whose nodes are view keys and whose edges are button presses.
 * view() builds the key of the current view and records its buttons, and explore() keeps heading
 * for the nearest untried button and stores where each press led. walkTo() then searches those
 * stored ways, so it can reach only what an earlier explore() has learned.
 */
#include "support/play_explorer.h"

#include <algorithm>
#include <set>

#include "support/game_fixture.h"
#include "support/play_navigator.h"

namespace sea::test {
namespace {

// Far more presses than walking every way of the 75 views takes.
constexpr int kMostPresses = 5000;

}  // namespace

std::string Explorer::view() {
  std::string key = game_.must("wall")["position"].dump();
  const auto buttons = navigationButtons();
  // The names come sorted, so the same set of buttons gives the same key whatever order the driver
  // lists them in.
  for (const std::string& b : buttons)
    key += " " + b;
  buttons_[key] = buttons;
  return key;
}

bool Explorer::explore(const std::function<bool(const std::string& view)>& arrived,
                       const std::function<void(const std::string& view)>& atNewView) {
  std::set<std::string> met;
  for (int presses = 0; presses < kMostPresses; ++presses) {
    const std::string here = view();
    if (met.insert(here).second && atNewView) atNewView(here);
    if (arrived(here)) return true;
    const auto way = wayToAnUntriedButton(here);
    if (!way) return false;
    // With a known way b from A to B and c untried at B, the steps are {A, b} and {B, c}. The last
    // one adds a new way, and view() registers the buttons found there.
    for (const auto& [from, button] : *way) {
      press(button);
      ways_[from][button] = view();
    }
  }
  ADD_FAILURE() << "the walk did not end within " << kMostPresses << " presses";
  return false;
}

bool Explorer::walkTo(const std::string& target) {
  std::map<std::string, std::vector<std::string>> reached{{view(), {}}};
  std::vector<std::string> queue{view()};
  // The queue grows while it is scanned by index, which makes the search breadth-first. When the
  // target is the current view the loop is skipped and nothing is pressed.
  for (std::size_t k = 0; k < queue.size() && !reached.count(target); ++k) {
    for (const auto& [b, to] : ways_[queue[k]]) {
      if (reached.count(to)) continue;
      reached[to] = reached[queue[k]];
      reached[to].push_back(b);
      queue.push_back(to);
    }
  }
  if (!reached.count(target)) return false;
  for (const std::string& b : reached[target])
    press(b);
  return view() == target;
}

std::vector<std::string> Explorer::navigationButtons() {
  std::vector<std::string> out;
  const auto answer = game_.must("buttons");
  for (const auto& b : answer["buttons"]) {
    // A button without calls starts as false; otherwise it would pass the loop and count as
    // navigation.
    bool moves = !b["calls"].empty();
    for (const auto& c : b["calls"])
      moves = moves && c.get<std::string>().starts_with("move.");
    if (moves) out.push_back(b["name"]);
  }
  std::sort(out.begin(), out.end());
  return out;
}

// The presses along known ways to the nearest view with a button not yet tried, ending with
// that button.
std::optional<std::vector<Explorer::Step>> Explorer::wayToAnUntriedButton(const std::string& from) {
  std::map<std::string, std::vector<Step>> reached{{from, {}}};
  std::vector<std::string> queue{from};
  for (std::size_t k = 0; k < queue.size(); ++k) {
    // Copied, because push_back below may reallocate the queue while `at` is still in use.
    const std::string at = queue[k];
    for (const std::string& b : buttons_[at]) {
      if (ways_[at].count(b)) continue;
      auto way = reached[at];
      way.push_back({at, b});
      return way;
    }
    for (const auto& [b, to] : ways_[at]) {
      if (reached.count(to)) continue;
      reached[to] = reached[at];
      reached[to].push_back({at, b});
      queue.push_back(to);
    }
  }
  return std::nullopt;
}

void Explorer::press(const std::string& button) {
  game_.must("press " + button);
  game_.must(Navigator::kSettle);
}

}  // namespace sea::test
