/*
 * Checks the runtime's rules for controllers and presses with probes that log their calls by name.
 * The scene puts one probe on a shown object and one on a hidden object, so that starting,
 * updating and destruction can be compared between the two. Presses are made at canvas points and
 * judged by the name returned, the calls logged and the events in the journal. The last tests
 * replace the scene through a load and follow what becomes of the old controllers.
 */
#include "runtime/runtime.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "runtime/event_journal.h"
#include "runtime/scene.h"
#include "support/probe.h"
#include "support/running_scene.h"

namespace sea {
namespace {

using test::Probe;

// The layout sets up the overlaps that the presses need: Inner covers the same area as its parent
// Hidden, and Clipped sticks out of Window by 50 on the right and at the bottom. Cover, once
// shown, lies over everything.
const char* const kScene = R"({
  "scene": "Test",
  "sounds": [{"name": "click", "frequency": 800, "duration": 0.1}],
  "objects": [
    {"name": "Root", "rect": [0, 0, 1080, 1920]},
    {"name": "Shown", "parent": "Root", "rect": [0, 0, 100, 100], "calls": ["First.PushButtonA", "Second.PushButtonA"]},
    {"name": "Hidden", "parent": "Root", "shown": false, "rect": [200, 0, 100, 100], "calls": ["Second.PushButtonB"]},
    {"name": "Inner", "parent": "Hidden", "rect": [0, 0, 100, 100], "calls": ["First.PushButtonA"]},
    {"name": "Window", "parent": "Root", "rect": [500, 500, 100, 100], "clip": true},
    {"name": "Clipped", "parent": "Window", "rect": [50, 50, 100, 100], "calls": ["First.PushButtonA"]},
    {"name": "Slider", "parent": "Root", "rect": [0, 1000, 800, 100], "slider": {"call": "First.SetLevel", "min": -80, "max": 0}},
    {"name": "Label", "parent": "Root", "rect": [0, 0, 10, 10], "label": {"text": "x"}},
    {"name": "Cover", "parent": "Root", "shown": false, "rect": [0, 0, 1080, 1920], "blocks": true}
  ],
  "controllers": [
    {"type": "Probe", "name": "First", "on": "Shown", "fields": {"target": "Shown", "targets": ["Shown", "Hidden"], "se": "click", "label": "Label", "pictures": [], "name": "first"}},
    {"type": "Probe", "name": "Second", "on": "Hidden", "fields": {"target": "Hidden", "targets": ["Shown", "Hidden"], "se": "click", "label": "Label", "pictures": [], "name": "second"}}
  ]
})";

class RuntimeTest : public ::testing::Test {
 protected:
  // The call log is static and outlives a test, so it is emptied first. The scene is held by
  // pointer to be built after that, since building it already logs the first OnActivate and Start.
  RuntimeTest() {
    Probe::calls().clear();
    running_ = std::make_unique<test::RunningScene>(kScene, "test.json", test::probeRegistry());
    EXPECT_TRUE(running_->problems().empty()) << running_->problems().report();
  }

  Runtime& runtime() { return running_->runtime(); }
  // Looks the controller up on each use, because a load puts a new one under the same name.
  Probe& probe(const char* name) {
    return static_cast<Probe&>(*runtime().controller(name)->controller);
  }
  void frames(int n) { running_->frames(n); }

  std::unique_ptr<test::RunningScene> running_;
};

TEST_F(RuntimeTest, ControllersStartWhenTheirObjectIsFirstVisibleAndUpdateOnlyWhileVisible) {
  EXPECT_EQ(Probe::calls(), (std::vector<std::string>{"first.OnActivate", "first.Start"}));
  frames(3);
  EXPECT_EQ(probe("First").updates, 3);
  EXPECT_EQ(probe("Second").updates, 0);

  runtime().scene().find("Hidden")->show();
  frames(2);
  // Updates are counted but not logged, so Start is still the last entry after two frames.
  EXPECT_EQ(Probe::calls().back(), "second.Start");
  EXPECT_EQ(probe("Second").updates, 2);

  runtime().scene().find("Hidden")->hide();
  frames(2);
  EXPECT_EQ(probe("Second").updates, 2);
  runtime().scene().find("Hidden")->show();
  frames(1);
  // Showing the object again resumes the updates without a second Start.
  EXPECT_EQ(std::count(Probe::calls().begin(), Probe::calls().end(), "second.Start"), 1);
}

TEST_F(RuntimeTest, APressRunsTheButtonsCallsInOrderAndPlaysThroughTheJournal) {
  // Drops the events of the scene's start, so that the two counted below are the sounds of the two
  // calls.
  running_->journal().take();
  EXPECT_EQ(runtime().press(50, 50), "Shown");
  EXPECT_EQ(Probe::calls().back(), "second.A");
  EXPECT_EQ(Probe::calls()[Probe::calls().size() - 2], "first.A");
  auto events = running_->journal().take();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["controller"], "First");
  EXPECT_EQ(events[0]["slot"], "se");
}

TEST_F(RuntimeTest, HiddenSubtreesCoversAndClipsDecideWhatAPressReaches) {
  EXPECT_EQ(runtime().press(250, 50), std::nullopt);  // Hidden and its child Inner
  runtime().scene().find("Hidden")->show();
  EXPECT_EQ(runtime().press(250, 50), "Inner");  // the child is drawn on top
  // With the child out of the way, the same point falls through to the parent.
  runtime().scene().find("Inner")->hide();
  EXPECT_EQ(runtime().press(250, 50), "Hidden");

  // Window covers 500 to 600 both ways and Clipped 550 to 650, so 560 lies in both and 620 in
  // Clipped alone.
  EXPECT_EQ(runtime().press(560, 560), "Clipped");
  EXPECT_EQ(runtime().press(620, 620), std::nullopt);  // inside Clipped, outside its window

  runtime().scene().find("Cover")->show();
  // The cover takes the press and is reported by name, but runs no call.
  auto before = Probe::calls().size();
  EXPECT_EQ(runtime().press(50, 50), "Cover");
  EXPECT_EQ(Probe::calls().size(), before);
  EXPECT_TRUE(runtime().drawData().hotspots.empty());
}

TEST_F(RuntimeTest, ASliderPassesTheValueUnderThePress) {
  EXPECT_EQ(runtime().press(200, 1050), "Slider");
  // The press is at 200 of 800, a quarter of the way from -80 to 0: -80 + 0.25 * 80 = -60.
  EXPECT_EQ(Probe::calls().back(), "first.SetLevel -60");
}

TEST_F(RuntimeTest, ALoadDestroysEveryControllerAndDropsPendingCalls) {
  // Leaves a call pending that the load has to drop.
  probe("First").PushButtonLater();
  runtime().call("First", "PushButtonReload");
  // No frame has run since the call, so the load is complete when it returns, with the new scene's
  // controller already started.
  EXPECT_EQ(Probe::calls().back(), "first.Start");
  EXPECT_EQ(std::count(Probe::calls().begin(), Probe::calls().end(), "first.OnDestroy"), 1);
  // Second never started, so it is not told of its destruction.
  EXPECT_EQ(std::count(Probe::calls().begin(), Probe::calls().end(), "second.OnDestroy"), 0);
  // Gives the dropped call time to come due, if it were still pending.
  frames(120);
  EXPECT_EQ(std::count(Probe::calls().begin(), Probe::calls().end(), "first.Later"), 0);
}

TEST_F(RuntimeTest, AKeptControllerSurvivesLoadsUntilTheAppCloses) {
  // Remembers the first instance, as the name leads to another one after the load.
  Probe* kept = &probe("First");
  runtime().call("First", "PushButtonKeep");
  runtime().call("First", "PushButtonReload");
  EXPECT_EQ(std::count(Probe::calls().begin(), Probe::calls().end(), "first.OnDestroy"), 0);
  frames(2);
  // The kept controller still gets its updates although the scene it came from has been replaced.
  EXPECT_EQ(kept->updates, 2);
  EXPECT_NE(&probe("First"), kept);  // the new scene brings its own
  runtime().shutdown();
  // One for the kept controller and one for the new scene's First. The kept pointer must not be
  // used from here on.
  EXPECT_EQ(std::count(Probe::calls().begin(), Probe::calls().end(), "first.OnDestroy"), 2);
}

}  // namespace
}  // namespace sea
