#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/completion_search.h"

namespace sea {
struct LoadedScene;
}  // namespace sea

namespace sea::test {

// Where the world a continue shows differs from the world a player arriving live sees: in a
// view of a state, an object that only one of them shows, or shows otherwise.
struct WorldDifference {
  std::size_t state;
  int wall;
  std::string object;
  // "live only", "continued only" or "looks different"
  std::string how;
};

struct ContinueComparison {
  std::vector<WorldDifference> differences;
  // States the route of the search does not reach when played live, without continues.
  std::vector<std::size_t> notReachedLive;
  // The views whose frame draw data differ, as (state, wall).
  std::set<std::pair<std::size_t, int>> differingViews;

  // Each object that differs somewhere, with how, and in how many views of how many states.
  std::map<std::pair<std::string, std::string>, std::size_t> byObject() const;
};

// For every state the search found: arrives there live along the route the search found (a
// new game and the route's actions, never a continue), and continues it from the title; then
// compares the frame draw data of every view its continue reaches, leaving out what the
// continue gives up on purpose (the table in continue_comparison.cpp).
ContinueComparison compareContinues(const LoadedScene& scene, const SearchResult& result);

}  // namespace sea::test
