#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "support/search_session.h"

namespace sea {
struct LoadedScene;
}  // namespace sea

namespace sea::test {

// One thing a player does in a continued game: walk to a wall and press a button there, or
// solve a puzzle there by its answer.
struct PlayerAction {
  int wall;
  std::string button;  // a button's name, or "solve <controller>"
  friend bool operator==(const PlayerAction&, const PlayerAction&) = default;
};

std::string describe(const PlayerAction& action);

// How one saved state leads to another: from its continue, these actions, and the save that
// makes the new key set; `cutAt` tells when the continue is made inside a timed sequence (the
// seconds after the last action's press), none when it is waited out.
struct Transition {
  std::size_t to;
  std::vector<PlayerAction> actions;
  std::optional<double> cutAt;
};

// A reachable save state and what the search found from its continue.
struct SavedState {
  KeySet keys;
  std::vector<Transition> next;
  // Actions from its continue that play the ending and go back to the title, if any do.
  std::optional<std::vector<PlayerAction>> ending;
  // The transition the breadth-first search first reached it by: the state it came from and
  // the index into that state's `next`; none for the new game.
  std::optional<std::pair<std::size_t, std::size_t>> reachedBy;
  std::size_t depth = 0;
  // The walls its continue reaches by navigation.
  std::vector<int> walls;
};

struct SearchResult {
  // State 0 is the new game's.
  std::vector<SavedState> states;
  std::size_t actionsTried = 0;
  // States from which the ending can no longer be reached.
  std::vector<std::size_t> deadEnds;
  // The number of saves on the longest of the shortest routes from a new game.
  std::size_t longestRoute = 0;

  // The route from a new game to a state: each step names the state it starts from.
  std::vector<std::pair<std::size_t, const Transition*>> routeTo(std::size_t state) const;
};

namespace detail {
class StateExplorer;
}  // namespace detail

// Plays actions in a game as the search does: walks to each action's wall by the ways it
// finds, presses the button or solves the puzzle, and waits the sequence out.
class ActionPlayer {
 public:
  ActionPlayer(SearchSession& session, const LoadedScene& scene);
  ~ActionPlayer();
  void play(const PlayerAction& action);

 private:
  std::unique_ptr<const std::map<std::string, std::vector<std::string>, std::less<>>> buttons_;
  std::unique_ptr<detail::StateExplorer> explorer_;
};

// Explores every save state a player can reach from a new game on `scene`, breadth first, each
// from its continue, and finds which of them can still reach the ending.
SearchResult searchCompletion(const LoadedScene& scene);

// A state's keys without the prefix they share ("Maki MakiOn"), "new game" for none.
std::string shortKeys(const KeySet& keys);

// The route to a state, one line per step.
std::string describeRoute(const SearchResult& result, std::size_t state);

// The figures of a search, and every dead end with the route that reaches it.
void printReport(const SearchResult& result, std::ostream& out);

}  // namespace sea::test
