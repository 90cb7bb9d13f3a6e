#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/frame.h"
#include "runtime/runtime.h"
#include "runtime/scene.h"
#include "support/memory_store.h"
#include "support/play_explorer.h"
#include "support/play_game.h"

namespace sea::test {
namespace {

// What a view shows: each shown object with its place, picture and tint, and each button a
// press can reach, one line each, so that two renderings compare line by line.
using ViewLines = std::set<std::string>;
using World = std::map<std::string, ViewLines>;

// The differences a continued world may show against the one the player left, by object name:
// what the restore does not bring back on purpose. The two others a continue allows need no
// row: the view on screen is not compared (each view is compared with itself, wherever the
// game stood), and no timed sequence is cut (every stage ends after its sequences have run).
struct AllowedDifference {
  const char* why;
  bool (*matches)(const std::string& object);
};

// The stems of the 26 items.
const std::vector<std::string>& stems() {
  static const std::vector<std::string> all = {
#define SEA_FOUND_ITEM(stem, mark) #stem,
#define SEA_MADE_ITEM(stem) #stem,
#include "inventory/items.def"
  };
  return all;
}

bool isSelectionMark(const std::string& object) {
  for (const std::string& stem : stems()) {
    if (object == stem + "S") return true;
  }
  // Shown while the battery is selected: the clock's control that takes it.
  return object == "DenIreB";
}

bool isCloseUp(const std::string& object) {
  for (const std::string& stem : stems()) {
    if (object.starts_with(stem + "Dis")) return true;
  }
  return false;
}

const std::vector<AllowedDifference>& allowedDifferences() {
  static const std::vector<AllowedDifference> allowed = {
      {"the selected item is not restored", isSelectionMark},
      {"open close-ups are not restored", isCloseUp},
  };
  return allowed;
}

bool allowed(const std::string& line) {
  const std::string object = line.substr(line.find(' ') + 1, line.find('@') - line.find(' ') - 1);
  for (const AllowedDifference& a : allowedDifferences()) {
    if (a.matches(object)) {
      ::testing::Test::RecordProperty(std::string("allowed: ") + a.why, object);
      return true;
    }
  }
  return false;
}

std::string describe(const Color& c) {
  std::ostringstream out;
  out << c.r << "," << c.g << "," << c.b << "," << c.a;
  return out.str();
}

// Whether a shown object lies on the canvas, inside what its ancestors leave it.
bool onScreen(const Placed& p) {
  const ObjectDef& def = p.node->def();
  const ClipRect box{p.x, p.y, p.x + std::max(def.w, 1.0f), p.y + std::max(def.h, 1.0f)};
  return !box.intersect(p.clip).intersect(kWholeCanvas).empty();
}

// Every shown object of the scene, wherever the view is: what the world holds. The navigation
// buttons follow the view on screen, and are compared view by view.
ViewLines wholeScene(GameSession& game) {
  ViewLines lines;
  for (const Placed& p : shownObjects(game.runtime().scene())) {
    if (p.node->picture() && p.node->picture()->name().starts_with("Nav")) continue;
    std::ostringstream line;
    line << "shown " << p.node->name() << "@";
    if (p.node->picture()) line << " picture " << p.node->picture()->name();
    line << " tint " << describe(p.node->color());
    if (p.node->label()) line << " text " << p.node->label()->text();
    lines.insert(line.str());
  }
  return lines;
}

ViewLines viewNow(GameSession& game) {
  ViewLines lines;
  const Scene& scene = game.runtime().scene();
  for (const Placed& p : shownObjects(scene)) {
    if (!onScreen(p)) continue;
    std::ostringstream line;
    line << "shown " << p.node->name() << "@" << p.x << "," << p.y;
    if (p.node->picture()) line << " picture " << p.node->picture()->name();
    line << " tint " << describe(p.node->color());
    if (p.node->label()) line << " text " << p.node->label()->text();
    lines.insert(line.str());
  }
  for (const Button& b : buttonsOf(scene)) {
    std::ostringstream line;
    line << "button " << b.node->name() << "@" << b.x << "," << b.y;
    lines.insert(line.str());
  }
  return lines;
}

// The whole scene's objects, under a name no view has.
constexpr const char* kWholeScene = "the scene";

// Open close-ups are not restored; they are closed before the walk, which they would block.
void closeCloseUps(PlaySession& p) {
  for (const std::string& stem : stems()) {
    if (p.visible("Item." + stem + "Dis")) p.must("press " + stem + "DisClose");
  }
}

// Every view that the navigation buttons reach, and the whole scene.
World everyView(PlaySession& p) {
  p.must("advance 0.5");  // the fade of a cover just lifted ends
  closeCloseUps(p);
  World world{{kWholeScene, wholeScene(p)}};
  Explorer(p).explore([](const std::string&) { return false; },
                      [&](const std::string& view) { world[view] = viewNow(p); });
  return world;
}

// The saved game continued in an app of its own, with every view it offers.
World continuedWorld(const MemoryStore& saved) {
  PlaySession app;
  app.store.values = saved.values;
  app.reopenAndContinue();
  return everyView(app);
}

// The differences that no allowed difference explains, one line each.
std::vector<std::string> unexplained(const World& live, const World& continued) {
  std::vector<std::string> out;
  std::set<std::string> views;
  for (const auto& [view, _] : live)
    views.insert(view);
  for (const auto& [view, _] : continued)
    views.insert(view);
  for (const std::string& view : views) {
    const std::string at = "view " + view + ": ";
    if (!live.count(view) || !continued.count(view)) {
      out.push_back(at + (live.count(view) ? "reached only live" : "reached only continued"));
      continue;
    }
    const ViewLines& a = live.at(view);
    const ViewLines& b = continued.at(view);
    for (const std::string& line : a) {
      if (!b.count(line) && !allowed(line)) out.push_back(at + "only live: " + line);
    }
    for (const std::string& line : b) {
      if (!a.count(line) && !allowed(line)) out.push_back(at + "only continued: " + line);
    }
  }
  return out;
}

// At the end of every stage before the ending, every view the player can walk to is drawn
// live, then again in an app started on the same saved keys and continued: the two worlds are
// the same but for the differences allowed above.
// Each stage's end is reached in an app of its own, played from a new game as the whole
// play-through plays it, so that the walk through every view leaves the play after it alone.
TEST(ContinuedWorld, EveryViewAfterEveryStageIsTheWorldThePlayerLeft) {
  for (int last = 1; last < kLastStage; ++last) {
    PlaySession app;
    app.playOpening();
    playThroughStage(app, last);
    const World live = everyView(app);
    const World continued = continuedWorld(app.store);
    for (const std::string& d : unexplained(live, continued))
      ADD_FAILURE() << "after stage " << last << ", " << d;
  }
}

}  // namespace
}  // namespace sea::test
