#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/game_fixture.h"

namespace sea::test {

// The views and the navigation buttons between them, learned once by pressing every
// navigation button of every view in a fresh game; then walks a game to any view by pressing
// the buttons of the shortest route.
class Navigator {
 public:
  struct Edge {
    std::string button;
    int to;
  };
  using Graph = std::map<int, std::vector<Edge>>;

  // Long enough for the black transitions to end.
  static constexpr const char* kSettle = "advance 1.6";

  static const Graph& graph() {
    static const Graph learned = learn();
    return learned;
  }

  static int wall(GameSession& game) {
    auto w = game.must("wall")["wall"];
    return w.is_null() ? -1 : w.get<int>();
  }

  // Presses its way from the current view to `target`; false when there is no route.
  static bool goTo(GameSession& game, int target) {
    auto path = route(wall(game), target);
    if (!path) return false;
    for (const std::string& button : *path) {
      game.must("press " + button);
      game.must(kSettle);
    }
    return wall(game) == target;
  }

  static std::optional<std::vector<std::string>> route(int from, int to) {
    std::map<int, std::pair<int, std::string>> cameFrom;
    std::deque<int> queue{from};
    cameFrom[from] = {from, ""};
    while (!queue.empty()) {
      int at = queue.front();
      queue.pop_front();
      if (at == to) break;
      auto it = graph().find(at);
      if (it == graph().end()) continue;
      for (const Edge& e : it->second) {
        if (cameFrom.count(e.to)) continue;
        cameFrom[e.to] = {at, e.button};
        queue.push_back(e.to);
      }
    }
    if (!cameFrom.count(to)) return std::nullopt;
    std::vector<std::string> path;
    for (int at = to; at != from; at = cameFrom[at].first)
      path.insert(path.begin(), cameFrom[at].second);
    return path;
  }

 private:
  // Buttons that only move the view.
  static std::vector<std::string> navigationButtons(GameSession& game) {
    std::vector<std::string> names;
    const auto answer = game.must("buttons");
    for (const auto& b : answer["buttons"]) {
      bool onlyMoves = !b["calls"].empty();
      for (const auto& c : b["calls"])
        onlyMoves = onlyMoves && c.get<std::string>().rfind("move.", 0) == 0;
      if (onlyMoves) names.push_back(b["name"]);
    }
    return names;
  }

  static Graph learn() {
    GameSession game;
    game.playOpening();
    Graph g;
    std::map<int, std::vector<std::string>> pathTo{{wall(game), {}}};
    std::deque<int> queue{wall(game)};
    auto replay = [&](const std::vector<std::string>& path) {
      game.must("restart");
      game.playOpening();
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
};

}  // namespace sea::test
