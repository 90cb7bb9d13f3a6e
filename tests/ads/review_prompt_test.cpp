/*
 * Checks when the review controllers send a review request and when they launch the review flow.
 * One group builds a small scene on simulated services and reads the calls back from the event
 * journal: start() builds everything, seconds() steps frames, and calls() empties the journal, so
 * each expectation covers just the stretch since the one before. The other group plays the shipped
 * game up to its ending, with a review service whose requests and launches the test completes by
 * hand.
 */
#include "ads/review_prompt.h"

#include <gtest/gtest.h>

#include "app/controller_types.h"
#include "backends/services/simulated_services.h"
#include "runtime/audio_out.h"
#include "runtime/controller_registry.h"
#include "runtime/runtime.h"
#include "runtime/scene.h"
#include "runtime/scene_loader.h"
#include "support/fake_ads.h"
#include "support/game_fixture.h"
#include "support/memory_store.h"

namespace sea {
namespace {

// Review sits under a holder that is shown later, as under the ending's ReviewG.
const char* const kScene = R"({
  "scene": "Review",
  "objects": [
    {"name": "Root", "rect": [0, 0, 1080, 1920]},
    {"name": "Holder", "parent": "Root", "shown": false, "rect": [0, 0, 0, 0]},
    {"name": "Prompt", "parent": "Holder", "rect": [0, 0, 0, 0]}
  ],
  "controllers": [
    {"type": "Review", "on": "Prompt"},
    {"type": "ReviewIos", "on": "Prompt"}
  ]
})";

// The order of the fields matters: log_ is built from journal_ and must follow it, and runtime_
// comes last so that it is destroyed first, while the scene, services, audio and journal it was
// built on still exist.
class ReviewPrompt : public ::testing::Test {
 protected:
  void start(ReviewFill fill, bool interactive = false) {
    Diagnostics problems;
    scene_ = loadSceneText(kScene, "review.json", ".", registry_, problems);
    ASSERT_TRUE(problems.empty()) << problems.report();
    journal_.enable();
    // Other advertisements stay unfilled, so the review fill is the one answer that differs
    // between tests.
    AdFill ads = AdFill::none();
    ads.review = fill;
    SimulationTiming timing;
    timing.interactive = interactive;
    simulated_ = std::make_unique<SimulatedServices>(ads, timing, journal_);
    services_ = std::make_unique<Services>(
        Services{log_, store_, simulated_->primary, simulated_->secondary, simulated_->review});
    runtime_ = std::make_unique<Runtime>(*scene_, registry_, *services_, audio_, journal_);
    // The simulated services take their time from the runtime's frames, so their delays pass as
    // seconds() steps and need no real waiting. The hook is set before start() so that it is there
    // from the first frame.
    runtime_->onFrameStart([this](double now) { simulated_->stage.tick(now); });
    runtime_->start();
  }
  void seconds(double s) {
    // Whole frames of 1/60 s: seconds(1.5) runs 90 of them.
    for (int k = 0; k < static_cast<int>(s * 60); ++k)
      runtime_->frame(runtime_->time() + 1.0 / 60);
  }
  void showHolder() { runtime_->scene().find("Holder")->show(); }
  // The review calls recorded since the last look.
  std::vector<std::string> calls() {
    std::vector<std::string> out;
    for (const auto& e : journal_.take()) {
      // take() hands over entries of other types as well; they are dropped here and do not come
      // back on the next look.
      if (e["type"] != "review") continue;
      // An entry with a result is joined to it, as in "request.done ok"; one without stays bare,
      // as "launch" does.
      out.push_back(e["call"].get<std::string>() +
                    (e.contains("result") ? " " + e["result"].get<std::string>() : ""));
    }
    return out;
  }

  ControllerRegistry registry_{controllerTypes()};
  std::unique_ptr<LoadedScene> scene_;
  EventJournal journal_;
  GameLog log_{journal_, nullptr};
  test::MemoryStore store_;
  SilentAudio audio_;
  std::unique_ptr<SimulatedServices> simulated_;
  std::unique_ptr<Services> services_;
  std::unique_ptr<Runtime> runtime_;
};

TEST_F(ReviewPrompt, StartsWithItsHolderAndLaunchesOnceWhenTheRequestSucceeds) {
  start(ReviewFill::Ok);
  // Three seconds under a hidden holder must record nothing, which shows that the request waits
  // for the holder and not for the start of the scene.
  seconds(3);
  EXPECT_TRUE(calls().empty());
  showHolder();
  seconds(1.5);
  EXPECT_EQ(calls(), (std::vector<std::string>{"request", "request.done ok", "launch"}));
  // The earlier entries are already taken, so a second request or launch in these ten seconds
  // would stand beside "launch.done" and fail the comparison.
  seconds(10);
  EXPECT_EQ(calls(), std::vector<std::string>{"launch.done"});
}

TEST_F(ReviewPrompt, AFailedRequestNeverLaunches) {
  start(ReviewFill::Fails);
  showHolder();
  seconds(10);
  EXPECT_EQ(calls(), (std::vector<std::string>{"request", "request.done failed"}));
}

TEST_F(ReviewPrompt, InAWindowTheLaunchWaitsForThePlayersAnswer) {
  start(ReviewFill::Ok, true);
  showHolder();
  seconds(5);
  EXPECT_TRUE(simulated_->stage.screen().ratingDialog);
  // Five seconds on there is still no "launch.done": with interactive timing it comes only after
  // rate() has answered the dialog.
  EXPECT_EQ(calls(), (std::vector<std::string>{"request", "request.done ok", "launch"}));
  simulated_->stage.rate(4);
  EXPECT_FALSE(simulated_->stage.screen().ratingDialog);
  seconds(5);
  EXPECT_EQ(calls(), (std::vector<std::string>{"dialog.answered", "launch.done"}));
}

TEST(ReviewPlacement, TheShippedSceneStartsReviewWithTheEndingsReviewG) {
  test::GameSession game;
  ControllerSlot* review = game.runtime().controller("Review");
  ASSERT_NE(review, nullptr);
  EXPECT_FALSE(review->started);
  const Node* holder = review->node;
  // Climbs from the controller's node towards the root and ends on null when no ancestor is called
  // ReviewG, which the last expectation then catches.
  while (holder && holder->name() != "ReviewG")
    holder = holder->parent();
  EXPECT_NE(holder, nullptr);
}

// The ending of the shipped game starts the prompt when it shows ReviewG at 38 s; the review
// flow is launched once if the request succeeds and never if it fails.
class ReviewAtTheEnding : public test::GameFixture, public ::testing::WithParamInterface<bool> {
 protected:
  void playEnding() {
    playOpening();
    must("call Item.PushButtonDenGet");
    must("call Item.PushButtonDenS");
    must("call Item.PushButtonDenOn");
    // Stops a tenth of a second short of the 38 s mark, so the test can see that nothing was
    // requested early; the next advance of 0.2 s crosses it.
    must("advance 37.9");
  }
};

TEST_P(ReviewAtTheEnding, LaunchesOnceOnlyWhenTheRequestSucceeds) {
  const bool requestSucceeds = GetParam();
  playEnding();
  EXPECT_TRUE(reviewService.requests.empty());
  must("advance 0.2");
  ASSERT_EQ(reviewService.requests.size(), 1u);
  // Both flags are set before the next advance, so the game meets a finished request together with
  // its outcome.
  reviewService.requests[0]->done = true;
  reviewService.requests[0]->fails = !requestSucceeds;
  must("advance 5");
  EXPECT_EQ(reviewService.launches.size(), requestSucceeds ? 1u : 0u);
  // Only the succeeding case has a launch to index; in the failing one the list is empty.
  if (requestSucceeds) reviewService.launches[0]->done = true;
  // Half a minute more gives a repeated request or launch time to show up in the counts.
  must("advance 30");
  EXPECT_EQ(reviewService.requests.size(), 1u);
  EXPECT_EQ(reviewService.launches.size(), requestSucceeds ? 1u : 0u);
}

// Bool() runs the test with false and true; the lambda names the two runs by outcome instead of by
// index.
INSTANTIATE_TEST_SUITE_P(Request, ReviewAtTheEnding, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Succeeds" : "Fails"; });

}  // namespace
}  // namespace sea
