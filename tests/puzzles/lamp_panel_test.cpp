/*
 * Runs one set of tests over every lamp panel in kPanels, each on a small scene that sceneFor
 * builds as JSON. A panel is solved by pressing each lamp until it shows its value; the solving
 * press then starts one of three kinds of timed opening, which expectOpening follows step by step.
 * Copies are checked to log the solution without opening anything, and the table of controller
 * types is compared with kPanels. Reading the happenings consumes them, so the order of reads
 * matters throughout.
 */
#include "puzzles/lamp_panel.h"

#include <nlohmann/json.hpp>

#include "host/vec3.h"
#include "puzzle_fixture.h"
#include "runtime/scene.h"

namespace sea {

// Placed in the namespace of LampPanelRow, outside test, because GoogleTest finds it by
// argument-dependent lookup.
void PrintTo(const LampPanelRow& row, std::ostream* os) {
  *os << row.name;
}

namespace test {
namespace {

using nlohmann::json;

// Every panel as the puzzles describe it: its copy, values, solution (lamp 1 first) and opening.
const std::vector<LampPanelRow> kPanels = {
    {"BinQ", "", 10, {5, 9, 4, 7}, Opening::TwoStage},
    {"BoneQ", "BoneQF", 6, {2, 5, 5, 3}, Opening::TwoStage},
    {"FishQ", "FishQF", 6, {3, 5, 4, 0, 1}, Opening::OneStage},
    {"HariQ", "HariQF", 4, {0, 2, 1, 3, 1}, Opening::TwoStage},
    {"HoQ", "", 9, {2, 4, 7}, Opening::OneStage},
    {"KaiQ", "KaiQF", 7, {2, 5, 2, 3, 6}, Opening::TwoStage},
    {"KuraQ", "KuraQF", 3, {2, 0, 2, 0, 1, 0}, Opening::MovesView},
    {"KuziraQ", "", 4, {3, 2, 2, 0, 1}, Opening::TwoStage},
    {"OriQ", "", 4, {3, 2, 2, 1, 2, 2}, Opening::TwoStage},
    {"TyaQ", "TyaQF", 5, {2, 2, 3, 4, 3, 1}, Opening::TwoStage},
    {"YadoQ", "", 2, {0, 1, 1, 1, 0, 1}, Opening::TwoStage},
};

// The name must be in kPanels, since the search result is dereferenced without a check. The
// reference points into that table.
const LampPanelRow& panel(const std::string& name) {
  return *std::find_if(kPanels.begin(), kPanels.end(),
                       [&](const auto& r) { return r.name == name; });
}

// One panel and, where it has one, its copy, on a bare scene: lamps L1 ... and C1 ..., value
// pictures v0 ..., and the objects its opening shows and hides.
std::string sceneFor(const LampPanelRow& row) {
  json objects = json::array();
  auto object = [&](const std::string& name, bool shown) {
    objects.push_back(
        {{"name", name}, {"parent", "Root"}, {"shown", shown}, {"rect", {0, 0, 10, 10}}});
  };
  objects.push_back({{"name", "Root"}, {"rect", {0, 0, 1080, 1920}}});
  for (const char* name : {"panelWalls", "KuraBD"})
    object(name, true);
  // These start hidden, so whatever an opening shows can be told from the start state. All objects
  // exist for every kind of opening, which lets a test check that one stayed untouched.
  for (const char* name : {"White", "Op", "FrontOp", "KuraD"})
    object(name, false);
  // A picture name carries its value: a lamp at value 2 has picture "v2", and the values of a
  // panel run from 0 to row.values - 1.
  json pictures = json::array(), lamps = json::array(), copyLamps = json::array();
  for (int v = 0; v < row.values; ++v)
    pictures.push_back({{"name", "v" + std::to_string(v)}});
  json pictureNames = json::array();
  for (const auto& p : pictures)
    pictureNames.push_back(p["name"]);
  // Lamps are numbered from 1, as in the operation names. Panel and copy get separate lamps, so a
  // press on one cannot be mistaken for a press on the other.
  for (std::size_t k = 1; k <= row.lamps(); ++k) {
    for (const char* prefix : {"L", "C"}) {
      objects.push_back({{"name", prefix + std::to_string(k)},
                         {"parent", "Root"},
                         {"rect", {0, 0, 10, 10}},
                         {"picture", "v0"}});
    }
    lamps.push_back("L" + std::to_string(k));
    copyLamps.push_back("C" + std::to_string(k));
  }
  json fields = {{"se", "click"}, {"se1", "open"},       {"White", "White"},
                 {"Op", "Op"},    {"buttonLamp", lamps}, {"buttonPicture", pictureNames}};
  // The fields that belong to one kind of opening are given to panels of that kind alone.
  if (row.opening == Opening::TwoStage) fields["FrontOp"] = "FrontOp";
  if (row.opening == Opening::MovesView) {
    fields["panelWalls"] = "panelWalls";
    fields["KuraD"] = "KuraD";
    fields["KuraBD"] = "KuraBD";
  }
  // The outermost braces make this an array holding one object, so the copy can be appended below.
  json controllers = {{{"type", row.name}, {"on", "Root"}, {"fields", fields}}};
  if (!row.copy.empty()) {
    controllers.push_back(
        {{"type", row.copy},
         {"on", "Root"},
         {"fields",
          {{"se", "click"}, {"buttonLamp", copyLamps}, {"buttonPicture", pictureNames}}}});
  }
  json scene = {{"scene", "Test"},
                {"sounds", {{{"name", "click"}}, {{"name", "open"}}}},
                {"pictures", pictures},
                {"objects", objects},
                {"controllers", controllers}};
  return scene.dump();
}

class LampPanels : public PuzzleFixture, public ::testing::WithParamInterface<LampPanelRow> {
 protected:
  void SetUp() override { load(sceneFor(row())); }
  const LampPanelRow& row() { return GetParam(); }

  void press(const std::string& controller, std::size_t lamp, int times = 1) {
    for (int k = 0; k < times; ++k)
      call(controller, "PushButtonLamp" + std::to_string(lamp));
  }
  // Presses every lamp to its solution and forgets what those presses did, all but the last
  // press, which is left to the test. A lamp 1 whose solution is 0 goes round a full cycle
  // first; the last press is lamp 1's or that of the last lamp set.
  std::size_t prepareSolve(const std::string& controller) {
    std::vector<std::size_t> presses;
    if (row().solution[0] == 0) presses.insert(presses.end(), row().values, 1);
    // Counts down to 1 and tests for >= 1, because the index is unsigned and could not go below 0.
    for (std::size_t lamp = row().lamps(); lamp >= 1; --lamp)
      presses.insert(presses.end(), row().solution[lamp - 1], lamp);
    for (std::size_t k = 0; k + 1 < presses.size(); ++k)
      press(controller, presses[k]);
    // Longer than the 2 s of the slowest opening, so one started too early would have left Op
    // shown and fail the next check.
    advance(3);
    EXPECT_EQ(nothingShownYet(), std::vector<std::string>{});
    happenings();
    return presses.back();
  }
  void solve(const std::string& controller) { press(controller, prepareSolve(controller)); }
  // Returns the names that are shown, in the order listed here. An empty result means that no
  // opening has shown anything.
  std::vector<std::string> nothingShownYet() {
    std::vector<std::string> shownNow;
    for (const char* name : {"White", "Op", "FrontOp", "KuraD"}) {
      if (shown(name)) shownNow.push_back(name);
    }
    return shownNow;
  }
  // Checks the opening that a solving press has just started, through its last step. An
  // opening played again finds FrontOp and Op still shown from the first.
  void expectOpening(bool first = true) {
    EXPECT_TRUE(shown("White"));
    EXPECT_EQ(happenings(), (std::vector<std::string>{"log true", "sound se"}));
    advance(0.49);
    EXPECT_TRUE(shown("White"));
    if (first) {
      EXPECT_EQ(nothingShownYet(), std::vector<std::string>{"White"});
    }
    advance(0.02);
    switch (row().opening) {
      case Opening::TwoStage:
        EXPECT_TRUE(shown("FrontOp"));
        // In a first TwoStage opening Op waits for the second stage. In a repeated one it is still
        // shown from before.
        EXPECT_EQ(shown("Op"), !first);
        EXPECT_TRUE(shown("White"));
        advance(1.48);
        EXPECT_TRUE(shown("White"));
        // The first stage makes no sound. Reading here also places "se1" between 1.99 and 2.01 s.
        EXPECT_TRUE(happenings().empty());
        advance(0.02);
        EXPECT_TRUE(shown("FrontOp"));
        break;
      case Opening::OneStage:
        EXPECT_FALSE(shown("FrontOp"));
        break;
      case Opening::MovesView:
        // The position of wall 61.
        EXPECT_EQ(object("panelWalls").localPosition(), (Vec3{16500, 0, 0}));
        EXPECT_TRUE(shown("KuraD"));
        EXPECT_FALSE(shown("KuraBD"));
        break;
    }
    // All three kinds end alike: Op is shown, White is gone and "se1" has sounded once.
    EXPECT_TRUE(shown("Op"));
    EXPECT_FALSE(shown("White"));
    EXPECT_EQ(happenings(), (std::vector<std::string>{"sound se1"}));
  }
};

TEST_P(LampPanels, TheSolutionOpensThePanelByItsKindOfOpening) {
  solve(row().name);
  expectOpening();
}

// With two values, lamp 2 goes v1, v0. No solution has lamp 2 as its one lamp above zero, so no
// press here logs a solution.
TEST_P(LampPanels, EveryPressClicksAndALampWrapsToValueZeroAfterItsLastValue) {
  for (int press = 1; press <= row().values; ++press) {
    // The loop variable hides the method of the same name, hence this->.
    this->press(row().name, 2);
    EXPECT_EQ(picture("L2"), "v" + std::to_string(press % row().values));
  }
  EXPECT_EQ(happenings(), std::vector<std::string>(row().values, "sound se"));
  EXPECT_EQ(picture("L1"), "v0");
}

TEST_P(LampPanels, SteppingALampAwayAndBackPlaysTheWholeOpeningAgain) {
  solve(row().name);
  // Lets the first opening finish, the longest taking 2 s, so that its steps do not mix with the
  // second.
  advance(2.5);
  happenings();
  // Takes the view back, so that a MovesView panel has to move it again to pass.
  object("panelWalls").setLocalPosition({0, 0, 0});
  // One press short of a full cycle: for BinQ, lamp 1 goes from 5 through 9 and 0 to 4, and the
  // next press brings back 5.
  press(row().name, 1, row().values - 1);
  advance(3);
  EXPECT_FALSE(shown("White"));
  EXPECT_EQ(happenings(), std::vector<std::string>(row().values - 1, "sound se"));
  press(row().name, 1);
  expectOpening(false);
}

// A class of its own, so that it can be instantiated with just the rows that have a copy, while
// the tests of LampPanels are not run a second time.
class LampPanelCopies : public LampPanels {};

TEST_P(LampPanelCopies, TheCopyTestsTheSameSolutionButOnlyLogsIt) {
  solve(row().copy);
  EXPECT_EQ(happenings(), (std::vector<std::string>{"log true", "sound se"}));
  advance(3);
  EXPECT_EQ(nothingShownYet(), std::vector<std::string>{});
  EXPECT_TRUE(shown("KuraBD"));
  EXPECT_EQ(object("panelWalls").localPosition(), (Vec3{0, 0, 0}));
  EXPECT_EQ(picture("L1"), "v0");  // the working panel's lamps are its own
}

std::vector<LampPanelRow> rowsWithCopies() {
  std::vector<LampPanelRow> rows;
  for (const auto& row : kPanels) {
    if (!row.copy.empty()) rows.push_back(row);
  }
  return rows;
}

// GoogleTest needs these names to be unique within a suite and made of letters, digits or
// underscores.
auto rowName = [](const auto& info) { return info.param.name; };
INSTANTIATE_TEST_SUITE_P(EveryPanel, LampPanels, ::testing::ValuesIn(kPanels), rowName);
INSTANTIATE_TEST_SUITE_P(EveryCopy, LampPanelCopies, ::testing::ValuesIn(rowsWithCopies()),
                         rowName);

TEST(LampPanelTable, HoldsExactlyTheDescribedPanelsAndCopies) {
  std::vector<std::string> types, expected;
  for (const ControllerClass& type : lampPanelTypes())
    types.push_back(type.name);
  for (const LampPanelRow& row : kPanels) {
    expected.push_back(row.name);
    if (!row.copy.empty()) expected.push_back(row.copy);
  }
  // Both lists are sorted because the order of the types does not matter. They stay vectors, so a
  // type listed twice would still fail against the 17 names expected.
  std::sort(types.begin(), types.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(types, expected);
}

class JellyfishDrawer : public PuzzleFixture {};

// Solving takes lamps 1, 1, 3, 3, 5, and the move is due 0.5 s after the last press. The view is
// shifted at 0.2 s and must still end at x 16500. A move relative to the view found there would
// end at 12000 instead.
TEST_F(JellyfishDrawer, MovesTheViewToWallSixtyOneEvenAfterTheViewChanged) {
  const LampPanelRow& kura = panel("KuraQ");
  load(sceneFor(kura));
  for (std::size_t lamp = 1; lamp <= kura.lamps(); ++lamp) {
    for (int k = 0; k < kura.solution[lamp - 1]; ++k)
      call("KuraQ", "PushButtonLamp" + std::to_string(lamp));
  }
  advance(0.2);
  object("panelWalls").setLocalPosition({-4500, 2500, 0});
  advance(0.3);
  EXPECT_EQ(object("panelWalls").localPosition(), (Vec3{16500, 0, 0}));
  // The wallNo of this controller reads 1 even with the view on wall 61.
  EXPECT_EQ(integer("KuraQ", "wallNo"), 1);
}

}  // namespace
}  // namespace test
}  // namespace sea
