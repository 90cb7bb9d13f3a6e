/*
 * Checks how keys work the controls on screen: which role a control gets, the order in which Tab
 * moves the focus, and what arrows, item keys and Escape press. Every test sends KeyActions to the
 * runtime and reads back the name of the control that was pressed, or the one in focus. The
 * scene's two probes are named move and Item because roles depend partly on what a control calls.
 */
#include "runtime/keyboard_focus.h"

#include <gtest/gtest.h>

#include "runtime/runtime.h"
#include "runtime/scene.h"
#include "support/probe.h"
#include "support/running_scene.h"

namespace sea {
namespace {

// A view with an arrow at each edge and a back button over it, two hotspots on the view panel in
// two rows, an item in the bar, and a close-up over everything with its close control.
const char* const kScene = R"({
  "scene": "Keys",
  "sounds": [{"name": "click", "frequency": 800, "duration": 0.1}],
  "objects": [
    {"name": "Root", "rect": [0, 0, 1080, 1920]},
    {"name": "View", "parent": "Root", "rect": [0, 120, 1080, 1440], "clip": true},
    {"name": "panelWalls", "parent": "View", "rect": [0, 0, 1080, 1440]},
    {"name": "Lower", "parent": "panelWalls", "rect": [600, 900, 300, 200], "calls": ["move.PushButtonA"]},
    {"name": "Upper", "parent": "panelWalls", "rect": [300, 300, 300, 200], "calls": ["move.PushButtonB"]},
    {"name": "UpperRight", "parent": "panelWalls", "rect": [700, 320, 200, 200], "calls": ["Item.PushButtonA"]},
    {"name": "LeftArrow", "parent": "View", "rect": [6, 640, 100, 170], "calls": ["move.PushButtonA"]},
    {"name": "RightArrow", "parent": "View", "rect": [974, 640, 100, 170], "calls": ["move.PushButtonB"]},
    {"name": "BackButton", "parent": "View", "rect": [400, 1334, 280, 96], "calls": ["move.PushButtonA"]},
    {"name": "Menu", "parent": "Root", "rect": [820, 15, 240, 90], "calls": ["Item.PushButtonMenu"]},
    {"name": "InventoryBar", "parent": "Root", "rect": [0, 1560, 1080, 240]},
    {"name": "FirstItem", "parent": "InventoryBar", "rect": [8, 6, 100, 110], "calls": ["Item.PushButtonB"]},
    {"name": "Volume", "parent": "Root", "rect": [200, 1830, 600, 80], "slider": {"call": "Item.SetLevel", "min": -80, "max": 0, "value": 0}},
    {"name": "Note", "parent": "Root", "rect": [0, 0, 10, 10], "label": {"text": ""}},
    {"name": "CloseUp", "parent": "Root", "shown": false, "rect": [0, 0, 1080, 1440], "blocks": true},
    {"name": "CloseUpAction", "parent": "CloseUp", "rect": [300, 600, 400, 200], "calls": ["Item.PushButtonA"]},
    {"name": "CloseUpClose", "parent": "CloseUp", "rect": [340, 1060, 400, 110], "calls": ["Item.PushButtonMenuF"]}
  ],
  "controllers": [
    {"type": "Probe", "name": "move", "on": "Root", "fields": {"target": "Note", "targets": ["Root", "Root"], "se": "click", "label": "Note", "pictures": [], "name": "move"}},
    {"type": "Probe", "name": "Item", "on": "Root", "fields": {"target": "Note", "targets": ["Root", "Root"], "se": "click", "label": "Note", "pictures": [], "name": "item"}}
  ]
})";

class KeyboardFocusTest : public ::testing::Test {
 protected:
  KeyboardFocusTest() : running_(kScene, "keys.json", test::probeRegistry()) {
    EXPECT_TRUE(running_.problems().empty()) << running_.problems().report();
  }
  Runtime& runtime() { return running_.runtime(); }
  test::RunningScene running_;
};

TEST_F(KeyboardFocusTest, RolesComeFromWhatAControlCallsAndWhereItStands) {
  std::map<std::string, ControlRole> roles;
  for (const Button& b : runtime().buttons())
    roles[b.node->name()] = roleOf(b);
  EXPECT_EQ(roles["LeftArrow"], ControlRole::LeftArrow);
  EXPECT_EQ(roles["RightArrow"], ControlRole::RightArrow);
  EXPECT_EQ(roles["BackButton"], ControlRole::Back);
  // Lower, LeftArrow and BackButton all call move.PushButtonA, so the call alone cannot tell them
  // apart. Lower sits on panelWalls, the other two directly on View.
  EXPECT_EQ(roles["Lower"], ControlRole::Other) << "a hotspot on the view panel is no arrow";
  EXPECT_EQ(roles["Menu"], ControlRole::Menu);
  EXPECT_EQ(roles["FirstItem"], ControlRole::BarItem);
}

TEST_F(KeyboardFocusTest, TabGoesThroughTheControlsInReadingOrderAndRoundAgain) {
  std::vector<std::string> seen;
  // There are nine controls, so eleven steps go once round and two further, to Upper.
  for (int k = 0; k < 11; ++k) {
    runtime().act(KeyAction::Next);
    seen.push_back(runtime().focus());
  }
  // Upper starts at 420 and UpperRight at 440, yet they count as one row and go left to right.
  EXPECT_EQ(seen, (std::vector<std::string>{"Menu", "Upper", "UpperRight", "LeftArrow",
                                            "RightArrow", "Lower", "BackButton", "FirstItem",
                                            "Volume", "Menu", "Upper"}));
  // From Upper one step back is Menu, and the next wraps round to the last control.
  runtime().act(KeyAction::Previous);
  runtime().act(KeyAction::Previous);
  EXPECT_EQ(runtime().focus(), "Volume") << "Shift+Tab goes back round";
  // No control lies at (1, 1); a press that hits nothing still clears the focus.
  runtime().press(1, 1);
  EXPECT_EQ(runtime().focus(), "") << "a pointer press hides the ring";
}

TEST_F(KeyboardFocusTest, ArrowsPressTheirButtonsOrMoveAFocusedSlider) {
  // The arrow, back and item keys reach their controls directly, with nothing in focus.
  EXPECT_EQ(runtime().act(KeyAction::Left), "LeftArrow");
  EXPECT_EQ(runtime().act(KeyAction::Right), "RightArrow");
  EXPECT_EQ(runtime().act(KeyAction::Back), "BackButton");
  EXPECT_EQ(runtime().act(KeyAction::Item1), "FirstItem");
  EXPECT_EQ(runtime().act(KeyAction::Item2), std::nullopt);
  EXPECT_EQ(runtime().act(KeyAction::Press), std::nullopt) << "the first press shows the ring";
  // Menu is the first control in reading order.
  EXPECT_EQ(runtime().focus(), "Menu");
  // The bound ends the loop even if Volume never gets the focus; 12 steps are more than one full
  // round.
  for (int k = 0; k < 12 && runtime().focus() != "Volume"; ++k)
    runtime().act(KeyAction::Next);
  // With the slider in focus, Left no longer presses LeftArrow. One step is a tenth of the range
  // from -80 to 0, so the value goes from 0 to -8.
  EXPECT_EQ(runtime().act(KeyAction::Left), "Volume");
  EXPECT_FLOAT_EQ(running_.node("Volume").sliderValue(), -8);
  EXPECT_EQ(runtime().act(KeyAction::Right), "Volume");
  // The first Right already brought the value back to 0, the maximum, so this one has nowhere to
  // go but still answers with the slider.
  EXPECT_EQ(runtime().act(KeyAction::Right), "Volume");
  EXPECT_FLOAT_EQ(running_.node("Volume").sliderValue(), 0) << "no further than its end";
}

TEST_F(KeyboardFocusTest, EscapePressesTheTopmostCloseControlOrElseOpensTheMenu) {
  // The close-up is still hidden, so there is no close control to press and the menu opens
  // instead.
  EXPECT_EQ(runtime().act(KeyAction::Close), "Menu");
  running_.node("CloseUp").show();
  EXPECT_EQ(runtime().act(KeyAction::Close), "CloseUpClose");
  // CloseUp blocks everything down to y = 1440, and the arrows end at 120 + 640 + 170 = 930.
  EXPECT_EQ(runtime().act(KeyAction::Left), std::nullopt) << "the arrows lie under the close-up";
  std::vector<std::string> seen;
  for (int k = 0; k < 4; ++k) {
    runtime().act(KeyAction::Next);
    seen.push_back(runtime().focus());
  }
  // BackButton starts at 120 + 1334 = 1454, below the close-up, so it keeps its turn, as does the
  // bar. Menu, at the top, is covered.
  EXPECT_EQ(seen,
            (std::vector<std::string>{"CloseUpAction", "CloseUpClose", "BackButton", "FirstItem"}))
      << "what the close-up covers takes no focus";
}

}  // namespace
}  // namespace sea
