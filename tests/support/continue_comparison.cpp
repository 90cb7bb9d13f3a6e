#include "support/continue_comparison.h"

#include <memory>

#include "backends/portable/frame_signature.h"
#include "host/vec3.h"
#include "navigation/wall_table.h"
#include "runtime/runtime.h"
#include "runtime/scene.h"
#include "runtime/scene_loader.h"

namespace sea::test {

namespace {

// What a continue does not bring back on purpose, left out of both worlds before their views are
// compared. Each row names objects by a test on the object and says why.
struct IntendedDifference {
  const char* what;
  bool (*covers)(const Node& node);
};

bool under(const Node& node, std::string_view ancestor) {
  for (const Node* at = node.parent(); at; at = at->parent()) {
    if (at->name() == ancestor) return true;
  }
  return false;
}

bool onlyNavigation(const Node& node) {
  std::vector<std::string> calls;
  for (const BoundCall& call : node.calls())
    calls.push_back(call.text);
  return onlyNavigates(calls);
}

const IntendedDifference kIntendedDifferences[] = {
    // The selected item: every selection flag stays false after a continue, so no highlight.
    {"the selected item's highlight",
     [](const Node& n) {
       return n.name().size() > 1 && n.name().back() == 'S' && under(n, "InventoryBar");
     }},
    // Open close-ups: the continue opens none (a pick-up leaves its close-up open live).
    {"an open close-up",
     [](const Node& n) { return n.name() == "CloseUps" || under(n, "CloseUps"); }},
    // The current view: every view is compared, but the navigation buttons follow the view the
    // game was left on.
    {"the current view's navigation buttons", onlyNavigation},
    // A timed sequence cut by closing the app needs no row: the search notes the keys saved at
    // each step of every sequence, and in this game no step saves a key set that the sequence's
    // end does not, so every state is compared with the world its last sequence leaves.
};

bool intended(const Node& node) {
  for (const IntendedDifference& d : kIntendedDifferences) {
    if (d.covers(node)) return true;
  }
  return false;
}

// One view as both worlds show it: its draw data's signatures, and which objects it shows.
struct View {
  std::vector<std::uint64_t> primitives;
  std::map<std::string, std::string> objects;  // name -> how it looks
};

// Every compared view of a world: the panel moved to each wall in turn, with what differs on
// purpose hidden.
std::map<int, View> viewsOf(SearchSession& session, const std::vector<int>& walls) {
  Runtime& runtime = session.runtime();
  const std::vector<Node*>& nodes = runtime.scene().drawOrder();
  Node* panel = runtime.scene().find("panelWalls");
  for (Node* node : nodes) {
    if (intended(*node)) node->hide();
  }
  std::map<int, View> views;
  for (int wall : walls) {
    panel->setLocalPosition(wallPosition(wall));
    View& view = views[wall];
    view.primitives = primitiveSignatures(runtime.drawData());
    for (const Placed& placed : shownObjects(runtime.scene())) {
      const Node& n = *placed.node;
      const ClipRect box{placed.x, placed.y, placed.x + n.def().w, placed.y + n.def().h};
      if (box.intersect(placed.clip).intersect(kWholeCanvas).empty()) continue;
      std::string look = std::to_string(placed.x) + "," + std::to_string(placed.y);
      if (n.picture()) look += " " + n.picture()->name();
      if (n.label()) look += " " + n.label()->text();
      view.objects[n.name()] = look;
    }
  }
  return views;
}

// Closes what a pick-up left open, as a player does before going on: the route was found from
// continues, which open no close-up.
void closeCloseUps(SearchSession& session) {
  for (bool closed = true; closed;) {
    closed = false;
    for (const Button& b : session.buttons()) {
      const auto& calls = b.node->calls();
      if (calls.empty() || !calls.back().text.ends_with("DisF")) continue;
      session.press(b.node->name());
      session.waitOut();
      closed = true;
      break;
    }
  }
}

}  // namespace

std::map<std::pair<std::string, std::string>, std::size_t> ContinueComparison::byObject() const {
  std::map<std::pair<std::string, std::string>, std::size_t> counted;
  for (const WorldDifference& d : differences)
    ++counted[{d.object, d.how}];
  return counted;
}

ContinueComparison compareContinues(const LoadedScene& scene, const SearchResult& result) {
  ContinueComparison comparison;
  SearchSession live(scene), continued(scene);
  ActionPlayer player(live, scene);
  live.openOn({});
  live.newGame();
  // The live world of each state, to go on from for the states reached from it.
  std::vector<std::shared_ptr<const SearchSession::Snapshot>> arrived(result.states.size());
  arrived[0] = live.snapshot();
  for (std::size_t k = 0; k < result.states.size(); ++k) {
    const SavedState& state = result.states[k];
    if (state.reachedBy) {
      const auto [from, index] = *state.reachedBy;
      if (!arrived[from] || !live.restore(*arrived[from])) continue;
      closeCloseUps(live);
      for (const PlayerAction& action : result.states[from].next[index].actions)
        player.play(action);
      if (!live.holds(state.keys)) {
        comparison.notReachedLive.push_back(k);
        continue;
      }
      arrived[k] = live.snapshot();
    }
    continued.openOn(state.keys);
    continued.continueGame();
    const std::map<int, View> seenLive = viewsOf(live, state.walls);
    const std::map<int, View> seenContinued = viewsOf(continued, state.walls);
    for (const auto& [wall, view] : seenContinued) {
      const View& other = seenLive.at(wall);
      if (view.primitives == other.primitives) continue;
      comparison.differingViews.insert({k, wall});
      for (const auto& [name, look] : other.objects) {
        auto it = view.objects.find(name);
        if (it == view.objects.end()) {
          comparison.differences.push_back({k, wall, name, "live only"});
        } else if (it->second != look) {
          comparison.differences.push_back({k, wall, name, "looks different"});
        }
      }
      for (const auto& [name, look] : view.objects) {
        if (!other.objects.count(name))
          comparison.differences.push_back({k, wall, name, "continued only"});
      }
    }
  }
  return comparison;
}

}  // namespace sea::test
