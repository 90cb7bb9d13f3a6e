/*
 * Drives a queue of delayed callbacks by hand: schedule stores a call with an absolute due time in
 * seconds, and runDue, given the current time, runs what has come due. No real clock is involved,
 * so each test picks its own frame times. The callbacks capture test locals by reference and
 * report by changing them.
 */
#include "runtime/timed_calls.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace sea {
namespace {

TEST(TimedCalls, CallsDueInOneFrameRunByDueTimeThenSchedulingOrder) {
  TimedCalls calls;
  std::vector<std::string> ran;
  calls.schedule(0.5, [&] { ran.push_back("b@0.5"); });
  calls.schedule(0.3, [&] { ran.push_back("a@0.3"); });
  calls.schedule(0.5, [&] { ran.push_back("c@0.5"); });
  calls.schedule(0.9, [&] { ran.push_back("late"); });
  // 0.6 takes in 0.3 and both calls at 0.5 but not 0.9; the tie goes to b, scheduled before c.
  calls.runDue(0.6);
  EXPECT_EQ(ran, (std::vector<std::string>{"a@0.3", "b@0.5", "c@0.5"}));
  EXPECT_EQ(calls.pending(), 1u);
}

TEST(TimedCalls, TwoPendingCallsOfOneStepBothRun) {
  TimedCalls calls;
  int runs = 0;
  auto step = [&] { ++runs; };
  calls.schedule(1.0, step);
  calls.schedule(1.0, step);
  calls.runDue(1.0);
  EXPECT_EQ(runs, 2);
}

TEST(TimedCalls, ClearDropsEveryPendingCall) {
  TimedCalls calls;
  int runs = 0;
  calls.schedule(0.1, [&] { ++runs; });
  calls.schedule(5.0, [&] { ++runs; });
  calls.clear();
  calls.runDue(100);
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(calls.pending(), 0u);
}

TEST(TimedCalls, ACallScheduledWhileRunningWaitsForTheNextFrame) {
  TimedCalls calls;
  std::vector<std::string> ran;
  calls.schedule(1.0, [&] {
    ran.push_back("first");
    // 0.0 is already past here, yet the call must wait for the next runDue; otherwise a step that
    // reschedules itself could keep one frame running forever.
    calls.schedule(0.0, [&] { ran.push_back("chained"); });
  });
  calls.runDue(1.0);
  EXPECT_EQ(ran, (std::vector<std::string>{"first"}));
  calls.runDue(1.0 + 1.0 / 60);
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "chained"}));
}

// A step due at t has run once frame time, counted in whole frames, reaches t; never before.
TEST(TimedCalls, DueTimesHoldOverLongRunsOfFrames) {
  TimedCalls calls;
  const double delays[] = {1.4, 2.6, 0.1, 3.0, 13.0};
  for (double start : {0.0, 1000.0, 86000.0}) {
    for (double delay : delays) {
      const long long startFrame = static_cast<long long>(start * 60);
      const double scheduledAt = static_cast<double>(startFrame) / 60;
      bool ran = false;
      calls.schedule(scheduledAt + delay, [&] { ran = true; });
      // Rounded, since a product just under a whole number would truncate to one frame too few.
      // Delay 1.4 from start 1000 gives 60000 + 84 = 60084, so at frame 60083 the call must still
      // wait.
      const long long dueFrame = startFrame + static_cast<long long>(std::llround(delay * 60));
      for (long long f = startFrame + 1; f < dueFrame; ++f) {
        calls.runDue(static_cast<double>(f) / 60);
        ASSERT_FALSE(ran) << "delay " << delay << " ran early at frame " << f;
      }
      calls.runDue(static_cast<double>(dueFrame) / 60);
      EXPECT_TRUE(ran) << "delay " << delay << " after " << start;
    }
  }
}

}  // namespace
}  // namespace sea
