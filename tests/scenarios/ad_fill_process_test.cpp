/*
 * Runs the game as a separate process once per ad option and collects, from its event answers, the
 * ads that reported loading.
 */
#include <gtest/gtest.h>

#include "support/process.h"

namespace sea::test {
namespace {

// Which advertisements load in `sea-escape --driver`, by the --ads option.
TEST(AdFillProcess, HeadlessNothingLoadsUnlessTheOptionSaysSo) {
  ScratchDir dir;
  auto loadedCalls = [&](const std::string& ads) {
    auto run = runGame("--driver --save '" + (dir.path() / "s.db").string() + "' " + ads,
                       "advance 1.1\nevents\nquit\n", dir.path());
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    std::vector<std::string> loaded;
    // Answers follow the order of the commands, so index 1 belongs to events; a run that stopped
    // sooner gives an empty list instead of an out-of-range read.
    if (run.answers.size() < 2) return loaded;
    for (const auto& e : run.answers[1]["events"]) {
      if (e["type"] == "ad" && (e["call"] == "rewarded.onLoaded" || e["call"] == "onReady"))
        loaded.push_back(e["call"].get<std::string>() + " " + e.value("detail", ""));
    }
    return loaded;
  };
  EXPECT_TRUE(loadedCalls("").empty());
  // The trailing space is the separator before an empty or absent detail.
  EXPECT_EQ(loadedCalls("--ads primary=loaded"), std::vector<std::string>{"rewarded.onLoaded "});
  EXPECT_EQ(loadedCalls("--ads secondary=ready"),
            (std::vector<std::string>{"onReady video", "onReady rewardedVideo"}));
}

}  // namespace
}  // namespace sea::test
