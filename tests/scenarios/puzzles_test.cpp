/*
 * Solves the lamp puzzles by pressing and checks what follows. Working panels are reached by their
 * buttons and must open on the very last press; the inactive copies are entered by a direct call
 * and must only click and log on the same kind of solution. Both suites share the fixture's way
 * into free play and its event helpers. Reading events also clears them, so each comparison covers
 * just the stretch since the previous read.
 */
#include <string>
#include <vector>

#include "support/game_fixture.h"

namespace sea::test {
namespace {

// A new game played to free play, then the puzzles pressed as a player presses them.
class Puzzles : public GameFixture {
 protected:
  // The waits leave room for the opening: the conversation is up 5 s after StaIma, and play is
  // free 9 s after its last line is pressed.
  Puzzles() {
    must("advance 1.1");
    must("press StaIma");
    must("advance 6");
    for (const char* line : {"KaiwaO", "KaiwaT", "KaiwaTh", "KaiwaF"})
      must(std::string("press ") + line);
    must("advance 10");
    events();
  }

  // Calls the navigation method itself, so the view opens without a route of buttons leading to
  // it.
  void go(const std::string& view) {
    must("call move.PushButton" + view);
    events();
  }
  // Finishes one lamp before the next, and index 0 is Lamp1: {2, 4, 7} presses Lamp1 twice, Lamp2
  // four times and Lamp3 seven times.
  void pressLamps(const std::string& panel, const std::vector<int>& presses) {
    for (std::size_t lamp = 0; lamp < presses.size(); ++lamp) {
      for (int k = 0; k < presses[lamp]; ++k)
        must("press " + panel + "Lamp" + std::to_string(lamp + 1));
    }
  }
  // The sounds and log lines since the last call, as "BinQ se" and "log true".
  std::vector<std::string> happenings() {
    std::vector<std::string> out;
    for (const auto& e : events()) {
      if (e["type"] == "sound")
        out.push_back(e["controller"].get<std::string>() + " " + e["slot"].get<std::string>());
      if (e["type"] == "log") out.push_back("log " + e["text"].get<std::string>());
    }
    return out;
  }
};

struct Panel {
  const char* name;
  std::vector<std::string> route;  // the buttons that lead from the front view to the panel
  // Presses per lamp, 0 for a lamp left alone. At least one must be above 0, or the search for the
  // last pressed lamp runs off the front.
  std::vector<int> presses;
  // True if FrontOp comes first, at 0.5 s, and Op follows 1.5 s later; false if Op is shown at 0.5
  // s.
  bool twoStage;
};

void PrintTo(const Panel& p, std::ostream* os) {
  *os << p.name;
}

class WorkingPanels : public Puzzles, public ::testing::WithParamInterface<Panel> {};

TEST_P(WorkingPanels, PressingTheSolutionOpensTheBox) {
  const Panel& p = GetParam();
  for (const auto& button : p.route)
    must("press " + button);
  events();
  std::vector<int> allButLast = p.presses;
  std::size_t lastLamp = allButLast.size();
  // Holds back the final press: {3, 2, 2, 0, 1} gives lamp 5 and leaves {3, 2, 2, 0, 0} to press
  // first.
  while (allButLast[lastLamp - 1] == 0)
    --lastLamp;
  --allButLast[lastLamp - 1];
  pressLamps(p.name, allButLast);
  EXPECT_FALSE(visible("Item.White"));
  // Drops the clicks of the preparing presses, so the next list shows the solving press alone.
  events();
  must("press " + std::string(p.name) + "Lamp" + std::to_string(lastLamp));
  EXPECT_TRUE(visible("Item.White"));
  EXPECT_EQ(happenings(), (std::vector<std::string>{"log true", std::string(p.name) + " se"}));
  const std::string op = std::string("shown ") + p.name + ".Op";
  must("advance 0.49");
  EXPECT_FALSE(must(op)["self"].get<bool>());
  must("advance 0.02");
  if (p.twoStage) {
    EXPECT_TRUE(must(std::string("shown ") + p.name + ".FrontOp")["self"].get<bool>());
    EXPECT_FALSE(must(op)["self"].get<bool>());
    must("advance 1.48");
    EXPECT_FALSE(must(op)["self"].get<bool>());
    must("advance 0.02");
  }
  EXPECT_TRUE(must(op)["visible"].get<bool>());
  EXPECT_FALSE(visible("Item.White"));
  EXPECT_EQ(happenings(), (std::vector<std::string>{std::string(p.name) + " se1"}));
}

INSTANTIATE_TEST_SUITE_P(
    FromANewGame, WorkingPanels,
    ::testing::Values(
        Panel{"BinQ", {"FRight", "GoHariHiki", "GoBinQ"}, {5, 9, 4, 7}, true},
        Panel{"HoQ", {"GoKinkoTan", "GoHoQ"}, {2, 4, 7}, false},
        Panel{"OriQ", {"FRight", "GoHariHiki", "GoOriQ"}, {3, 2, 2, 1, 2, 2}, true},
        Panel{"KuziraQ", {"FRight", "RRight", "GoBackTan", "GoKuziraQ"}, {3, 2, 2, 0, 1}, true},
        Panel{"YadoQ",
              {"FRight", "GoRoomFront", "GoRoomIn", "GoOtyaHiki", "GoYadoQ"},
              {0, 1, 1, 1, 0, 1},
              true}),
    [](const auto& info) { return std::string(info.param.name); });

struct Copy {
  // Must be the panel's name plus one letter, since the test cuts the last character off to find
  // the panel.
  const char* name;
  const char* view;
  std::vector<int> presses;
};

void PrintTo(const Copy& c, std::ostream* os) {
  *os << c.name;
}

class InactiveCopies : public Puzzles, public ::testing::WithParamInterface<Copy> {};

TEST_P(InactiveCopies, TheSolutionOnlyClicksAndLogs) {
  const Copy& c = GetParam();
  go(c.view);
  pressLamps(c.name, c.presses);
  std::vector<std::string> expected;
  for (int presses : c.presses)
    expected.insert(expected.end(), presses, std::string(c.name) + " se");
  // The solution is logged before the click of the press that completes it. For {2, 5, 5, 3} that
  // puts the line after 14 clicks and before the 15th. An empty list of presses would leave no
  // last element to insert before.
  expected.insert(expected.end() - 1, "log true");
  EXPECT_EQ(happenings(), expected);
  const std::string panel(c.name, std::string(c.name).size() - 1);
  // Longer than the 2 s a two-stage panel takes to open, so a late opening would show up as well.
  must("advance 3");
  EXPECT_FALSE(must("shown " + panel + ".Op")["self"].get<bool>());
  EXPECT_FALSE(visible("Item.White"));
  EXPECT_FALSE(visible(panel));
}

INSTANTIATE_TEST_SUITE_P(FromANewGame, InactiveCopies,
                         ::testing::Values(Copy{"BoneQF", "Kinko", {2, 5, 5, 3}},
                                           Copy{"FishQF", "Taru", {3, 5, 4, 0, 1}},
                                           Copy{"HariQF", "HariQ", {0, 2, 1, 3, 1}},
                                           Copy{"KaiQF", "KaiQ", {2, 5, 2, 3, 6}},
                                           Copy{"KuraQF", "KurageQ", {2, 0, 2, 0, 1, 0}},
                                           Copy{"TyaQF", "TyaQ", {2, 2, 3, 4, 3, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sea::test
