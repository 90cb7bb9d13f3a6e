#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace sea::test {

class GameSession;

// The views and the navigation buttons between them, learned once by pressing every
// navigation button of every view; then walks a game to any view by pressing the buttons of
// the shortest route that is open.
class Navigator {
 public:
  struct Edge {
    std::string button;
    int to;
  };
  using Graph = std::map<int, std::vector<Edge>>;

  // Long enough for the black transitions to end.
  static constexpr const char* kSettle = "advance 1.6";

  // The ways of a new game.
  static const Graph& graph();

  // Every way that some state of the story opens: the new game's, and those of a saved game
  // with every key. A way may be closed in the state at hand; `walkTo` finds out by looking.
  static const Graph& storyGraph();

  // The wall on screen, or -1 off the wall table.
  static int wall(GameSession& game);

  // Walks from the current view to `target` in whatever state the story is in: it follows the
  // shortest known route and, where a button of it cannot be pressed now, routes around it.
  static bool walkTo(GameSession& game, int target);

  static std::optional<std::vector<std::string>> route(int from, int to);

  static std::optional<std::vector<std::string>> route(
      const Graph& g, int from, int to, const std::set<std::pair<int, std::string>>& closed);

 private:
  static bool pressableNow(GameSession& game, const std::string& button);
  // Buttons that only move the view.
  static std::vector<std::string> navigationButtons(GameSession& game);
  // Learns the ways of a new game, or of a saved game holding `keys` continued.
  static Graph learn(const std::vector<std::string>& keys);
};

}  // namespace sea::test
