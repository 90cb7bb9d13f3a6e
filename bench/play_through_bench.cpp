#include <benchmark/benchmark.h>
#include <gtest/gtest-spi.h>

#include <cstdio>
#include <memory>
#include <string>

#include "support/play_game.h"
#include "support/play_navigator.h"

namespace sea::test {
namespace {

// Prints every check that failed, as GoogleTest reports one, and returns how many did.
int reportFailures(const ::testing::TestPartResultArray& results) {
  int failed = 0;
  for (int k = 0; k < results.size(); ++k) {
    const ::testing::TestPartResult& r = results.GetTestPartResult(k);
    if (!r.failed()) continue;
    ++failed;
    std::fprintf(stderr, "%s:%d: Failure\n%s\n", r.file_name() ? r.file_name() : "?",
                 r.line_number(), r.message());
  }
  return failed;
}

// The whole game as its scenario plays it: from the title through the forty stages, with the
// app closed and continued along the way, to the continue after the ending. Its time is
// wall-clock time; `game_s` is the game time the play-through took, in virtual seconds. A check
// of the play-through that fails fails the benchmark.
void WholeGamePlayThrough(benchmark::State& state) {
  ::testing::TestPartResultArray results;
  ::testing::ScopedFakeTestPartResultReporter reporter(
      ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &results);
  Navigator::storyGraph();  // learned once, outside the timing, as the tests share it
  double gameSeconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto session = std::make_unique<PlaySession>();
    state.ResumeTiming();
    playWholeGame(*session);
    state.PauseTiming();
    gameSeconds = session->playTime();
    session.reset();
    state.ResumeTiming();
  }
  state.counters["game_s"] = gameSeconds;
  if (const int failed = reportFailures(results); failed > 0)
    state.SkipWithError((std::to_string(failed) + " checks of the play-through failed").c_str());
}
BENCHMARK(WholeGamePlayThrough)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
}  // namespace sea::test
