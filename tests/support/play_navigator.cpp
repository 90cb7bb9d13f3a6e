/*
 * Learns which button leads from which wall to which by pressing buttons in a game of its own,
 * then walks other games along those ways. learn explores breadth first, storyGraph merges two
 * such explorations, and route searches a graph for the fewest presses. walkTo reads the wall
 * again after each press and asks for a new route, so a press that lands elsewhere only changes
 * where the next route starts.
 */
#include "support/play_navigator.h"

#include <deque>

#include "flow/progress_keys.h"
#include "support/game_fixture.h"
#include "support/memory_store.h"
#include "support/play_explorer.h"

namespace sea::test {

const Navigator::Graph& Navigator::graph() {
  static const Graph learned = learn({});
  return learned;
}

const Navigator::Graph& Navigator::storyGraph() {
  static const Graph learned = [] {
    Graph g = graph();
    std::vector<std::string> everyKey;
    for (const auto& k : kProgressKeys)
      everyKey.emplace_back(k.key);
    for (auto& [from, edges] : learn(everyKey)) {
      for (const Edge& e : edges) {
        auto& known = g[from];
        bool seen = false;
        // A button counts as known only with the same destination: one that leads to 5 in a new
        // game and to 6 with the keys gets both edges.
        for (const Edge& k : known)
          seen = seen || (k.button == e.button && k.to == e.to);
        if (!seen) known.push_back(e);
      }
    }
    return g;
  }();
  return learned;
}

int Navigator::wall(GameSession& game) {
  auto w = game.must("wall")["wall"];
  return w.is_null() ? -1 : w.get<int>();
}

bool Navigator::walkTo(GameSession& game, int target) {
  // Buttons found shut during this walk, each with its wall, because the same name on another wall
  // may still work.
  std::set<std::pair<int, std::string>> closed;
  for (int steps = 0; steps < 100; ++steps) {
    const int at = wall(game);
    if (at == target) return true;
    auto path = route(storyGraph(), at, target, closed);
    // Two views may share a place, and the ways learned are those of the one met first:
    // where no known way leads on, the walk finds its way by the buttons on screen.
    if (!path) {
      return Explorer(game).explore([&](const std::string&) { return wall(game) == target; });
    }
    // The path holds at least one button here, since at differs from target.
    const std::string& next = path->front();
    if (!pressableNow(game, next)) {
      closed.insert({at, next});
      continue;
    }
    game.must("press " + next);
    game.must(kSettle);
  }
  return false;
}

std::optional<std::vector<std::string>> Navigator::route(int from, int to) {
  return route(graph(), from, to, {});
}

std::optional<std::vector<std::string>> Navigator::route(
    const Graph& g, int from, int to, const std::set<std::pair<int, std::string>>& closed) {
  std::map<int, std::pair<int, std::string>> cameFrom;
  std::deque<int> queue{from};
  cameFrom[from] = {from, ""};
  while (!queue.empty()) {
    int at = queue.front();
    queue.pop_front();
    if (at == to) break;
    auto it = g.find(at);
    if (it == g.end()) continue;
    for (const Edge& e : it->second) {
      // The first visit to a wall is by the fewest presses, so later ways to it are ignored.
      if (cameFrom.count(e.to) || closed.count({at, e.button})) continue;
      cameFrom[e.to] = {at, e.button};
      queue.push_back(e.to);
    }
  }
  // When from equals to, this passes and the path stays empty; nullopt means only that no way was
  // found.
  if (!cameFrom.count(to)) return std::nullopt;
  std::vector<std::string> path;
  // If A leads from 1 to 2 and B from 2 to 3, the loop starts at 3, inserts B, then puts A in
  // front of it.
  for (int at = to; at != from; at = cameFrom[at].first)
    path.insert(path.begin(), cameFrom[at].second);
  return path;
}

bool Navigator::pressableNow(GameSession& game, const std::string& button) {
  const auto answer = game.must("buttons");
  for (const auto& b : answer["buttons"]) {
    if (b["name"] == button) return true;
  }
  return false;
}

std::vector<std::string> Navigator::navigationButtons(GameSession& game) {
  std::vector<std::string> names;
  const auto answer = game.must("buttons");
  for (const auto& b : answer["buttons"]) {
    // A button that calls nothing is not navigation, and the loop below alone would let it
    // through.
    bool onlyMoves = !b["calls"].empty();
    for (const auto& c : b["calls"])
      onlyMoves = onlyMoves && c.get<std::string>().rfind("move.", 0) == 0;
    if (onlyMoves) names.push_back(b["name"]);
  }
  return names;
}

Navigator::Graph Navigator::learn(const std::vector<std::string>& keys) {
  GameSession game;
  for (const std::string& key : keys)
    game.store.values[key] = true;
  auto start = [&] {
    game.must("restart");
    if (keys.empty()) {
      game.playOpening();
    } else {
      game.continueGame();
    }
  };
  start();
  Graph g;
  // Also marks the walls already found; each keeps the presses that lead there from the start.
  std::map<int, std::vector<std::string>> pathTo{{wall(game), {}}};
  std::deque<int> queue{wall(game)};
  auto replay = [&](const std::vector<std::string>& path) {
    start();
    for (const auto& b : path) {
      game.must("press " + b);
      game.must(kSettle);
    }
  };
  while (!queue.empty()) {
    int at = queue.front();
    queue.pop_front();
    replay(pathTo[at]);
    for (const std::string& button : navigationButtons(game)) {
      // The press before may have left this wall, so the game starts over and returns here for
      // each button.
      replay(pathTo[at]);
      game.must("press " + button);
      game.must(kSettle);
      int to = wall(game);
      g[at].push_back({button, to});
      if (!pathTo.count(to)) {
        pathTo[to] = pathTo[at];
        pathTo[to].push_back(button);
        queue.push_back(to);
      }
    }
  }
  return g;
}

}  // namespace sea::test
