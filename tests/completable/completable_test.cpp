#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

#include "runtime/scene_loader.h"
#include "support/completion_map.h"
#include "support/completion_search.h"
#include "support/continue_comparison.h"
#include "support/restore_seam.h"
#include "support/shipped_scene.h"

namespace sea::test {
namespace {

// The differences still to mend, from known_differences.txt beside this file: (object, how).
std::set<std::pair<std::string, std::string>> knownDifferences();
void expectOnlyKnownDifferences(const SearchResult& result, const ContinueComparison& comparison);

// Every save state a player can reach can still be played to the ending and back to the title,
// and its continue shows every view as arriving there live does (one test: one search).
TEST(Completable, EverySaveStateCanBeFinishedAndContinuesAsItWasLeft) {
  const SearchResult result = searchCompletion(shippedScene(gameRegistry()));
  printReport(result, std::cout);
  EXPECT_TRUE(result.deadEnds.empty());
  // The whole story is among them: a state holding all 43 keys, and states that play the
  // ending.
  std::size_t endings = 0, most = 0;
  for (const SavedState& state : result.states) {
    endings += state.ending.has_value();
    most = std::max(most, state.keys.size());
  }
  EXPECT_GT(endings, 0u);
  EXPECT_EQ(most, 43u);
  expectOnlyKnownDifferences(result, compareContinues(shippedScene(gameRegistry()), result));
}

// A continue that has lost the firewood's restore leaves a game that picked the firewood up
// without it and unable to pick it up again; the proof names the state and the route there.
TEST(Completable, APlantedDeadEndIsFoundWithItsRoute) {
  const auto scene = sceneWithoutRestore("ItemLoadMaki");
  ASSERT_TRUE(scene);
  const SearchResult result = searchCompletion(*scene);
  ASSERT_FALSE(result.deadEnds.empty());
  // Without the restore, no continue after the pick-up holds the firewood, so no game that
  // saved it can finish; the first of them is the pick-up itself.
  std::optional<std::size_t> firewood;
  for (std::size_t k : result.deadEnds) {
    if (shortKeys(result.states[k].keys) == "Maki") firewood = k;
  }
  ASSERT_TRUE(firewood);
  EXPECT_EQ(describeRoute(result, *firewood),
            "continue [new game]; wall 20: solve HoQ; wall 20: MakiGet -> [Maki]\n");
  std::ostringstream report;
  printReport(result, report);
  EXPECT_NE(report.str().find("dead end [Maki], reached by:\n" + describeRoute(result, *firewood)),
            std::string::npos);
  // The continue's world differs from the live one there: the firewood is in the bar only live.
  const ContinueComparison comparison = compareContinues(*scene, result);
  EXPECT_EQ(comparison.byObject().count({"MakiI", "live only"}), 1u);
  EXPECT_EQ(knownDifferences().count({"MakiI", "live only"}), 0u);
}

TEST(Completable, TheStateMapMarksTheHintStages) {
  EXPECT_EQ(hintStage({"doesHaveSaisyo"}), 1);
  EXPECT_EQ(hintStage({"doesHaveSaisyo", "doesHaveMaki"}), 2);
  EXPECT_EQ(hintStage({"doesHaveMaki", "doesHaveMatch", "doesHaveMakiOn"}), 4);
  SearchResult tiny;
  tiny.states.push_back({{"doesHaveSaisyo"},
                         {{1, {{20, "MakiGet"}}, std::nullopt}},
                         std::nullopt,
                         std::nullopt,
                         0,
                         {}});
  tiny.states.push_back({{"doesHaveSaisyo", "doesHaveMaki"},
                         {},
                         std::nullopt,
                         std::pair{std::size_t{0}, std::size_t{0}},
                         1,
                         {}});
  tiny.deadEnds = {1};
  std::ostringstream dot;
  writeStateMap(tiny, dot);
  EXPECT_NE(dot.str().find("s0 [label=\"stage 1\\nnew game\""), std::string::npos) << dot.str();
  EXPECT_NE(dot.str().find("s1 [label=\"stage 2\\nMaki\", fillcolor=\"#ff6b6b\""),
            std::string::npos)
      << dot.str();
  EXPECT_NE(dot.str().find("s0 -> s1;"), std::string::npos) << dot.str();
}

std::set<std::pair<std::string, std::string>> knownDifferences() {
  std::ifstream in(std::string(SEA_SOURCE_DIR) + "/tests/completable/known_differences.txt");
  EXPECT_TRUE(in) << "known_differences.txt";
  std::set<std::pair<std::string, std::string>> known;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line.front() == '#') continue;
    const auto space = line.find(' ');
    known.insert({line.substr(0, space), line.substr(space + 1)});
  }
  return known;
}

// A continue shows every reachable view as arriving there live shows it, but for what the
// continue leaves out on purpose (the table in support/continue_comparison.cpp) and the known
// differences still to mend (known_differences.txt): the list must match exactly, so a new
// difference fails and a mended one must leave the list.
void expectOnlyKnownDifferences(const SearchResult& result, const ContinueComparison& comparison) {
  EXPECT_TRUE(comparison.notReachedLive.empty());
  for (std::size_t k : comparison.notReachedLive)
    ADD_FAILURE() << "not reached live: [" << shortKeys(result.states[k].keys) << "]\n"
                  << describeRoute(result, k);
  const std::set<std::pair<std::string, std::string>> known = knownDifferences();
  std::set<std::pair<std::string, std::string>> found;
  for (const auto& [difference, views] : comparison.byObject()) {
    found.insert(difference);
    if (known.count(difference)) continue;
    // The first state and view where it shows, to start mending from.
    for (const WorldDifference& d : comparison.differences) {
      if (d.object != difference.first || d.how != difference.second) continue;
      ADD_FAILURE() << "new difference: " << d.object << " " << d.how << " on wall " << d.wall
                    << " of [" << shortKeys(result.states[d.state].keys) << "], reached by\n"
                    << describeRoute(result, d.state);
      break;
    }
  }
  for (const auto& difference : known) {
    EXPECT_TRUE(found.count(difference))
        << "mended, to leave known_differences.txt: " << difference.first << " "
        << difference.second;
  }
  std::cout << comparison.differingViews.size() << " views of states differ, by " << found.size()
            << " known differences\n";
}

}  // namespace
}  // namespace sea::test
