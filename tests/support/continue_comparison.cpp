#include "support/continue_comparison.h"

#include <cstdint>
#include <memory>
#include <string_view>

#include "host/vec3.h"
#include "navigation/wall_table.h"
#include "runtime/draw_list.h"
#include "runtime/frame.h"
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

// A hash of what one primitive draws. The two games are apart, each with the objects and ops of
// its own scene, so a primitive is compared by what it draws, never by where its op lives.
class DrawnHash {
 public:
  template <class T>
  void add(const T& value) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
    for (std::size_t k = 0; k < sizeof(T); ++k)
      h_ = (h_ ^ bytes[k]) * 0x100000001B3ull;
  }
  void add(std::string_view text) {
    add(text.size());
    for (char c : text)
      add(c);
  }
  std::uint64_t value() const { return h_; }

 private:
  std::uint64_t h_ = 0xCBF29CE484222325ull;
};

std::vector<std::uint64_t> drawnSignatures(const FrameDrawData& frame) {
  std::vector<std::uint64_t> out;
  out.reserve(frame.primitives.size());
  for (const FramePrimitive& p : frame.primitives) {
    const DrawOp& op = *p.op;
    DrawnHash h;
    for (float f :
         {op.color.r, op.color.g, op.color.b,   op.color.a, op.x,      op.y,      op.w,
          op.h,       op.radius,  op.thickness, op.size,    p.x,       p.y,       p.tint.r,
          p.tint.g,   p.tint.b,   p.tint.a,     p.clip.x0,  p.clip.y0, p.clip.x1, p.clip.y1})
      h.add(f);
    h.add(op.kind);
    h.add(op.align);
    h.add(op.bold);
    h.add(op.top);
    h.add(op.points.size());
    for (float f : op.points)
      h.add(f);
    h.add(std::string_view(op.text));
    // The scene's pictures are read once and shared by every game made from it.
    h.add(op.image.get());
    out.push_back(h.value());
  }
  return out;
}

// One view as both worlds show it: what its primitives draw, and which objects it shows.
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
    view.primitives = drawnSignatures(runtime.drawData());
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
