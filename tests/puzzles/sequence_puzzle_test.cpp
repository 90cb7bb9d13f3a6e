/*
 * Tests three button sequence puzzles against tables of their states and against the timing of
 * their lights and openings. The scene for a puzzle is generated from its class description, so
 * one fixture opens any of the three, and presses go to the controller as operation calls.
 * Counters are read back as fields, while lights, covers and sounds are read from the scene and
 * its journal. Two parameterised suites run the same checks over each puzzle, and the single tests
 * cover timing and repeated solving.
 */
#include <nlohmann/json.hpp>

#include "puzzle_fixture.h"
#include "puzzles/sequence_puzzles.h"

namespace sea::test {
namespace {

using nlohmann::json;

// A bare scene for one class: every object field gets a hidden object of its own name, every
// sound field the clip "click".
std::string sceneFor(const ControllerClass& type) {
  // The extra pair of braces makes this an array with one object in it, which the loop below
  // extends. Root comes first and is the parent of the rest.
  json objects = {{{"name", "Root"}, {"rect", {0, 0, 1080, 1920}}}};
  // Starts as an empty object, since a default json value is null and would be written as null for
  // a class without such fields.
  json fields = json::object();
  for (const FieldBinding& field : type.fields) {
    if (field.kind == FieldKind::Object) {
      objects.push_back(
          {{"name", field.name}, {"parent", "Root"}, {"shown", false}, {"rect", {0, 0, 10, 10}}});
      fields[field.name] = field.name;
    } else if (field.kind == FieldKind::Sound) {
      fields[field.name] = "click";
    }
  }
  json scene = {{"scene", "Test"},
                {"sounds", {{{"name", "click"}}}},
                {"objects", objects},
                {"controllers", {{{"type", type.name}, {"on", "Root"}, {"fields", fields}}}}};
  return scene.dump();
}

// One state table: the counters in field order, the path of presses that reaches each state,
// and where each button column leads.
struct StateTable {
  const char* puzzle;
  std::vector<std::string> counters;
  std::vector<std::string> columns;
  struct Row {
    const char* state;
    std::vector<int> counts;
    // Pressed in a fresh scene, button by button, to reach the state.
    std::vector<std::string> path;
    // One entry per column: the state reached, or "solved" (which reaches the row's "solved"
    // counts, or stays put when no such row exists).
    std::vector<const char*> next;
  };
  std::vector<Row> rows;
};

void PrintTo(const StateTable& t, std::ostream* os) {
  *os << t.puzzle;
}

// To read a row: step2 is reached by Up, Down and then holds U 1, R 0, D 1, L 0. From there Down
// leads on to step3, Up falls back to step1, and Right or Left to start. The solved row shows that
// the counters keep their final values until the next press, where Up counts as the first step of
// a new round.
const StateTable kKameQ{
    "KameQ",
    {"U", "R", "D", "L"},
    {"Up", "Right", "Down", "Left"},
    {{"start", {0, 0, 0, 0}, {}, {"step1", "start", "start", "start"}},
     {"step1", {1, 0, 0, 0}, {"Up"}, {"step1", "start", "step2", "start"}},
     {"step2", {1, 0, 1, 0}, {"Up", "Down"}, {"step1", "start", "step3", "start"}},
     {"step3", {1, 0, 2, 0}, {"Up", "Down", "Down"}, {"step1", "step4", "start", "start"}},
     {"step4", {1, 1, 2, 0}, {"Up", "Down", "Down", "Right"}, {"step1", "start", "start", "step5"}},
     {"step5",
      {1, 1, 2, 1},
      {"Up", "Down", "Down", "Right", "Left"},
      {"solved", "start", "start", "start"}},
     {"solved",
      {2, 1, 2, 1},
      {"Up", "Down", "Down", "Right", "Left", "Up"},
      {"step1", "start", "start", "start"}}}};

// The counters run R, B, G while the columns run Green, Blue, Red, so step1, reached by Green, is
// {0, 0, 1}. There is no solved row: Green at step5 opens the puzzle and leaves the counters at
// {2, 2, 1}.
const StateTable kKaziQ{
    "KaziQ",
    {"R", "B", "G"},
    {"Green", "Blue", "Red"},
    {{"start", {0, 0, 0}, {}, {"step1", "start", "start"}},
     {"step1", {0, 0, 1}, {"Green"}, {"step1", "step2", "start"}},
     {"step2", {0, 1, 1}, {"Green", "Blue"}, {"step1", "step3", "start"}},
     {"step3", {0, 2, 1}, {"Green", "Blue", "Blue"}, {"step1", "start", "step4"}},
     {"step4", {1, 2, 1}, {"Green", "Blue", "Blue", "Red"}, {"step1", "start", "step5"}},
     {"step5", {2, 2, 1}, {"Green", "Blue", "Blue", "Red", "Red"}, {"solved", "start", "start"}}}};

// PushButtonBO, PushButtonMT and PushButtonMTh are the extra columns: start from every state.
const StateTable kIkariQ{
    "IkariQ",
    {"BT", "BTh", "MO"},
    {"BT", "BTh", "MO", "BO", "MT", "MTh"},
    {{"start", {0, 0, 0}, {}, {"step1", "start", "start", "start", "start", "start"}},
     {"step1", {1, 0, 0}, {"BT"}, {"step1", "step2", "start", "start", "start", "start"}},
     {"step2", {1, 1, 0}, {"BT", "BTh"}, {"step1", "start", "step3", "start", "start", "start"}},
     {"step3",
      {1, 1, 1},
      {"BT", "BTh", "MO"},
      {"step1", "start", "step4", "start", "start", "start"}},
     {"step4",
      {1, 1, 2},
      {"BT", "BTh", "MO", "MO"},
      {"step1", "step5", "start", "start", "start", "start"}},
     {"step5",
      {1, 2, 2},
      {"BT", "BTh", "MO", "MO", "BTh"},
      {"solved", "start", "start", "start", "start", "start"}},
     {"solved",
      {2, 2, 2},
      {"BT", "BTh", "MO", "MO", "BTh", "BT"},
      {"step1", "start", "start", "start", "start", "start"}}}};

// The map is static, so the returned reference stays valid for the whole run. An unknown name
// throws from at().
const ControllerClass& classOf(const std::string& puzzle) {
  static const std::map<std::string, ControllerClass> types = {
      {"KameQ", KameQ::describe()}, {"KaziQ", KaziQ::describe()}, {"IkariQ", IkariQ::describe()}};
  return types.at(puzzle);
}

class SequencePuzzles : public PuzzleFixture {
 protected:
  // Keeps the class name because the generated scene gives its controller no other name, and the
  // calls and field reads address it by that. Opening again replaces the scene, so the counters
  // start over.
  void open(const std::string& puzzle) {
    puzzle_ = puzzle;
    load(sceneFor(classOf(puzzle)));
  }
  // Takes the operation's name without its prefix: "MTF" calls PushButtonMTF.
  void press(const std::string& button) { call(puzzle_, "PushButton" + button); }
  // No frame runs between these presses, so the whole path happens at one moment of game time.
  void press(const std::vector<std::string>& buttons) {
    for (const auto& b : buttons)
      press(b);
  }
  std::vector<int> counts(const std::vector<std::string>& counters) {
    std::vector<int> out;
    for (const auto& c : counters)
      out.push_back(integer(puzzle_, c));
    return out;
  }
  // The opening that a solving press has just started: Op at 1 s, IOp and se1 at 2 s. An
  // opening played again finds Op and IOp still shown from the first.
  void expectOpening(bool first = true) {
    // White has to be up at once, before any frame has run.
    EXPECT_TRUE(shown("White"));
    // Each stage is checked just before and just after it is due: 0.99 s and 1.01 s for Op, 1.99 s
    // and 2.01 s for IOp. The steps are wider than a frame, so a frame falls between the two
    // checks.
    advance(0.99);
    EXPECT_EQ(shown("Op"), !first);
    advance(0.02);
    EXPECT_TRUE(shown("Op"));
    EXPECT_EQ(shown("IOp"), !first);
    // Drops the click of the press and whatever came before, so that the last check sees only the
    // sound of the second stage.
    happenings();
    advance(0.98);
    EXPECT_EQ(shown("IOp"), !first);
    EXPECT_TRUE(shown("White"));
    advance(0.02);
    EXPECT_TRUE(shown("IOp"));
    EXPECT_FALSE(shown("White"));
    EXPECT_EQ(happenings(), (std::vector<std::string>{"sound se1"}));
  }

  std::string puzzle_;
};

class StateTables : public SequencePuzzles, public ::testing::WithParamInterface<StateTable> {};

// Opens a fresh scene for each pair of row and column, so no press leaks into the next case: KameQ
// gives 7 rows by 4 buttons, 28 cases. The counters are checked twice, once after the path, to
// prove that the row's state was reached, and once after the button.
TEST_P(StateTables, EveryPressMovesTheCountersAsItsRowSays) {
  const StateTable& table = GetParam();
  // Null means that the table has no row of that name, which is allowed for "solved" alone.
  auto countsOf = [&](const std::string& state) -> const std::vector<int>* {
    for (const auto& row : table.rows) {
      if (state == row.state) return &row.counts;
    }
    return nullptr;
  };
  for (const auto& row : table.rows) {
    for (std::size_t column = 0; column < table.columns.size(); ++column) {
      SCOPED_TRACE(std::string(row.state) + " + " + table.columns[column]);
      open(table.puzzle);
      press(row.path);
      // An opening takes 2 s, so White is hidden again by now. Without the wait, the solved row
      // would still show White from its own path and the last check would blame the next press.
      advance(3);  // any opening of the path is over
      EXPECT_EQ(counts(table.counters), row.counts);
      press(table.columns[column]);
      const std::string next = row.next[column];
      const std::vector<int>* expected = countsOf(next);
      if (next == "solved" && !expected) expected = &row.counts;  // stays in its last step
      // Catches a state name in the table that matches no row.
      ASSERT_NE(expected, nullptr);
      EXPECT_EQ(counts(table.counters), *expected);
      // White tells a solving press from one that merely leaves the same counters, as Green does
      // at the last step of KaziQ.
      EXPECT_EQ(shown("White"), next == "solved");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryPuzzle, StateTables, ::testing::Values(kKameQ, kKaziQ, kIkariQ),
                         [](const auto& info) { return info.param.puzzle; });

TEST_F(SequencePuzzles, TheSolvingPressFlashesClicksAndOpensInTwoStages) {
  open("KameQ");
  press({"Up", "Up", "Down", "Down", "Right", "Left"});  // the second Up starts afresh
  // The earlier presses of Up lit UB too. Half a second lets that light go out and the journal is
  // emptied, so what is seen next comes from the solving press.
  advance(0.5);
  happenings();
  press("Up");
  EXPECT_TRUE(shown("UB"));
  EXPECT_EQ(happenings(), (std::vector<std::string>{"sound se"}));
  expectOpening();
}

TEST_F(SequencePuzzles, AWrongPressStillFlashesItsLightAndClicks) {
  open("KameQ");
  press({"Up", "Down", "Down"});
  advance(0.5);
  happenings();
  // The third Down is one too many: step3 has D at 2 and expects Right, so all counters fall to
  // zero.
  press("Down");
  EXPECT_EQ(counts({"U", "R", "D", "L"}), (std::vector<int>{0, 0, 0, 0}));
  EXPECT_TRUE(shown("DB"));
  EXPECT_EQ(happenings(), (std::vector<std::string>{"sound se"}));
  advance(0.1);
  EXPECT_FALSE(shown("DB"));
}

TEST_F(SequencePuzzles, TheHelmSolvesAgainWithEveryFurtherGreenPress) {
  open("KaziQ");
  press({"Green", "Blue", "Blue", "Red", "Red", "Green"});
  expectOpening();
  advance(2.99);  // to 5 s after the first solving press
  // The counters are still at the last step, so Green alone solves again. Op and IOp are already
  // shown, and what replays is White and the sound.
  press("Green");
  expectOpening(false);
}

TEST_F(SequencePuzzles, TheLightGoesOffATenthOfASecondAfterTheFirstOfTwoQuickPresses) {
  open("IkariQ");
  press("MT");
  advance(0.05);
  press("MT");
  // Now at 0.09 s, then at 0.11 s below. If the second press restarted the time, the light would
  // stay until 0.15 s, so its going out by 0.11 s shows that the first press decides.
  advance(0.04);
  EXPECT_TRUE(shown("MTB"));
  advance(0.02);
  EXPECT_FALSE(shown("MTB"));
  advance(0.49);
  // The copy button has a light of its own, MTBF, and follows the same rule from 0.60 s on.
  press("MTF");
  advance(0.05);
  press("MTF");
  advance(0.04);
  EXPECT_TRUE(shown("MTBF"));
  advance(0.02);
  EXPECT_FALSE(shown("MTBF"));
}

// The path stops before the puzzle is solved. For KaziQ and IkariQ it ends one press short, so a
// copy that counted as the real button could set off the opening.
struct CopyCase {
  const char* puzzle;
  std::vector<std::string> path;
  std::vector<std::string> counters;
};

void PrintTo(const CopyCase& c, std::ostream* os) {
  *os << c.puzzle;
}

class Copies : public SequencePuzzles, public ::testing::WithParamInterface<CopyCase> {};

// Pairs the operations ending in F with the light fields ending in BF by position, so both have to
// be declared in the same order in the class description. The pairing is checked both ways: at()
// throws when a light is missing, and the final count fails when one is left over.
TEST_P(Copies, CopyPressesFlashAndClickButChangeNoCounter) {
  const CopyCase& c = GetParam();
  open(c.puzzle);
  press(c.path);
  const auto before = counts(c.counters);
  happenings();
  std::vector<std::string> lights;
  for (const FieldBinding& field : classOf(c.puzzle).fields) {
    if (field.name.ends_with("BF")) lights.push_back(field.name);
  }
  std::size_t k = 0;
  for (const auto& op : classOf(c.puzzle).operations) {
    if (!op.name.ends_with("F")) continue;
    call(c.puzzle, op.name);
    EXPECT_TRUE(shown(lights.at(k++))) << op.name;
  }
  EXPECT_EQ(k, lights.size());
  EXPECT_EQ(counts(c.counters), before);
  // One click for each copy pressed, and nothing else in the journal.
  EXPECT_EQ(happenings(), std::vector<std::string>(k, "sound se"));
  // Longer than the 2 s of an opening, so one started by a copy would have left Op shown.
  advance(3);
  EXPECT_FALSE(shown("White"));
  EXPECT_FALSE(shown("Op"));
}

INSTANTIATE_TEST_SUITE_P(
    EveryPuzzle, Copies,
    ::testing::Values(CopyCase{"KameQ", {"Up", "Down", "Down"}, {"U", "R", "D", "L"}},
                      CopyCase{"KaziQ", {"Green", "Blue", "Blue", "Red", "Red"}, {"R", "B", "G"}},
                      CopyCase{"IkariQ", {"BT", "BTh", "MO", "MO", "BTh"}, {"BT", "BTh", "MO"}}),
    [](const auto& info) { return info.param.puzzle; });

}  // namespace
}  // namespace sea::test
