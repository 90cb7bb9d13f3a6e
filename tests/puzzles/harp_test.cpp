/*
 * Plays the harp puzzle by calling its string operations and checks the four counters, the logged
 * sounds and saves, and the objects shown. kMelody describes the puzzle as a state machine whose
 * solving path is G, B, R, Y, G, G. The other tests follow the solving press through its immediate
 * changes and its 13 seconds of timed steps, and check the swing of a string and the strings of
 * the copy. Reading the sounds consumes the events, so each check covers the time since the last
 * read.
 */
#include <string>
#include <vector>

#include "runtime/runtime.h"
#include "runtime/scene.h"
#include "support/game_fixture.h"

namespace sea::test {
namespace {

// The harp on the shipped scene; its strings are played through their operations.
class Harp : public GameFixture {
 protected:
  // Takes one letter per string, so "GBR" presses Green, Blue and Red; an empty path presses
  // nothing.
  void pluck(const std::string& strings) {
    for (char c : strings)
      must("call HerpQ.PushButton" + colour(c));
  }
  static std::string colour(char c) {
    switch (c) {
      case 'R':
        return "Red";
      case 'B':
        return "Blue";
      case 'G':
        return "Green";
      // Stands for 'Y', and any other letter ends up here as well.
      default:
        return "Yellow";
    }
  }
  // The order is Red, Blue, Green, Yellow, which differs from the column order of the melody
  // table.
  std::vector<int> counters() {
    std::vector<int> out;
    for (const char* c : {"R", "B", "G", "Y"})
      out.push_back(value(std::string("HerpQ.") + c).get<int>());
    return out;
  }
  // Keeps sounds and saves in one list in logged order, so a test can tell that the save comes
  // before the sound. All events read are consumed.
  std::vector<std::string> sounds() {
    std::vector<std::string> out;
    for (const auto& e : events()) {
      if (e["type"] == "sound") out.push_back(e["slot"]);
      if (e["type"] == "save") out.push_back("save " + e["key"].get<std::string>());
    }
    return out;
  }
  bool self(const std::string& name) { return must("shown " + name)["self"].get<bool>(); }
  Node& node(const std::string& name) { return *runtime().scene().find(name); }
};

// The melody table: from each state (reached by its path), where each string leads.
struct MelodyRow {
  const char* path;
  // In the order of counters(): after "G" it is {0, 0, 1, 0}, because Green is the third number.
  std::vector<int> counts;
  // Green, Blue, Red, Yellow.
  std::vector<std::vector<int>> next;
};

// The states are named by how many notes are right so far. Green occurs three times in the melody,
// so kSolved has 3 in the third place.
const std::vector<int> kStart{0, 0, 0, 0}, kStep1{0, 0, 1, 0}, kStep2{0, 1, 1, 0},
    kStep3{1, 1, 1, 0}, kStep4{1, 1, 1, 1}, kStep5{1, 1, 2, 1}, kSolved{1, 1, 3, 1};

const MelodyRow kMelody[] = {
    {"", kStart, {kStep1, kStart, kStart, kStart}},
    {"G", kStep1, {kStep1, kStep2, kStart, kStart}},
    {"GB", kStep2, {kStep1, kStart, kStep3, kStart}},
    {"GBR", kStep3, {kStep1, kStart, kStart, kStep4}},
    {"GBRY", kStep4, {kStep5, kStart, kStart, kStart}},
    {"GBRYG", kStep5, {kSolved, kStart, kStart, kStart}},
    {"GBRYGG", kSolved, {kStep1, kStart, kStart, kStart}},
};

TEST_F(Harp, EveryStringMovesTheMelodyAsItsRowSays) {
  const std::string columns = "GBRY";
  for (const MelodyRow& row : kMelody) {
    for (std::size_t column = 0; column < columns.size(); ++column) {
      SCOPED_TRACE(std::string(row.path) + " + " + columns[column]);
      // One Red is not enough: after "GB" it is the right next note and leads to kStep3. The
      // second Red then leads back to kStart.
      pluck("RR");  // back to the start from any state
      ASSERT_EQ(counters(), kStart);
      pluck(row.path);
      EXPECT_EQ(counters(), row.counts);
      // Drops the sounds of the path, so that one press is judged alone.
      events();
      pluck(std::string(1, columns[column]));
      EXPECT_EQ(counters(), row.next[column]);
      // Just one cell of the table, Green after "GBRYG", leads to kSolved. There the press saves
      // and plays "se1" in place of the usual "se".
      const bool solves = row.next[column] == kSolved;
      EXPECT_EQ(sounds(), solves ? (std::vector<std::string>{"save doesHaveHarp", "se1"})
                                 : (std::vector<std::string>{"se"}));
    }
  }
}

// The second Green counts as the first note, so "GGBRYG" stands where "GBRYG" does and one more
// Green solves it.
TEST_F(Harp, ASecondGreenStartsTheMelodyAfresh) {
  pluck("GGBRYG");
  events();
  pluck("G");
  EXPECT_EQ(counters(), kSolved);
  EXPECT_EQ(sounds(), (std::vector<std::string>{"save doesHaveHarp", "se1"}));
}

// No time is advanced, so everything checked here has to happen within the solving press itself.
TEST_F(Harp, TheSolvingPressSwitchesTheBarrelOpensTheWayAndSavesTheHarp) {
  EXPECT_FALSE(self("HerpQ.FishQ"));
  EXPECT_TRUE(self("HerpQ.FishQF"));
  EXPECT_TRUE(self("HerpQ.GenB"));
  pluck("GBRYGG");
  EXPECT_TRUE(self("HerpQ.FishQ"));
  EXPECT_FALSE(self("HerpQ.FishQF"));
  EXPECT_TRUE(self("HerpQ.White"));
  EXPECT_FALSE(self("HerpQ.HarpD"));
  EXPECT_TRUE(self("HerpQ.SotoWG"));
  EXPECT_FALSE(self("HerpQ.GenB"));
  EXPECT_EQ(value("Item.doesHaveHarp"), true);
  EXPECT_EQ(value("Item.i"), 0);
  EXPECT_EQ(must("store")["keys"], (nlohmann::json{{"doesHaveHarp", true}}));
}

TEST_F(Harp, TheSolvedSequenceRunsThirteenSeconds) {
  // Moves the clock off zero before the press, so the times below are measured from the press and
  // not from the start of the scene.
  must("advance 0.5");
  pluck("GBRYGG");
  events();
  struct Step {
    double at;                                          // seconds after the solving press
    std::vector<std::pair<const char*, bool>> changes;  // object, shown after the step
    std::vector<std::string> sounds;
  };
  const Step steps[] = {
      {2.0, {{"KuziraOp", true}}, {"se2"}},
      {4.0, {{"KuziraWater", true}}, {"se3"}},
      {6.0, {{"Soto", true}}, {"se2"}},
      {8.0, {{"SotoWater", true}}, {"se2"}},
      {10.0, {{"Black", true}}, {}},
      {11.1,
       {{"SotoWater", false}, {"Soto", false}, {"KuziraWater", false}, {"KuziraOp", false}},
       {}},
      {13.0, {{"LeftD", true}, {"Black", false}, {"White", false}}, {}},
  };
  double now = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.at);
    // Stops 0.01 s before the step, and the next advance goes 0.01 s past it. For the second step
    // that is 4.0 - 2.01 - 0.01 = 1.98, which reaches 3.99.
    must("advance " + std::to_string(step.at - now - 0.01));
    EXPECT_TRUE(self("HerpQ.White"));
    for (const auto& [name, after] : step.changes)
      EXPECT_EQ(self(std::string("HerpQ.") + name), !after) << name << " too early";
    must("advance 0.02");
    now = step.at + 0.01;
    for (const auto& [name, after] : step.changes)
      EXPECT_EQ(self(std::string("HerpQ.") + name), after) << name;
    // Covers the wait as well as the step, so a stray sound between two steps fails too.
    EXPECT_EQ(sounds(), step.sounds);
    if (step.at == 2.0) {
      // The position of wall 3. The JSON comparison goes by numeric value, so integers here match
      // floats in the reply.
      EXPECT_EQ(must("wall")["position"], (nlohmann::json{3000, -2500, 0}));
    }
  }
  EXPECT_TRUE(self("HerpQ.SotoWG"));
  EXPECT_TRUE(self("HerpQ.FishQ"));
}

TEST_F(Harp, ATouchedStringSwingsAndComesToRestOnBothHarps) {
  const auto rest = node("RedG").absolutePosition();
  const auto blue = node("BlueG").absolutePosition();
  // Both operations have to move the same node, RedG, and leave BlueG still. The node must be back
  // exactly at rest 0.55 s after each press, which is also where the second round starts.
  for (const char* op : {"PushButtonRed", "PushButtonRedF"}) {
    SCOPED_TRACE(op);
    must(std::string("call HerpQ.") + op);
    must("advance 0.05");
    EXPECT_NE(node("RedG").absolutePosition(), rest);
    EXPECT_EQ(node("BlueG").absolutePosition(), blue);
    must("advance 0.5");
    EXPECT_EQ(node("RedG").absolutePosition(), rest);
  }
}

TEST_F(Harp, TheCopysStringsSoundButCountNothing) {
  pluck("GBR");
  events();
  // This is the whole melody. If these presses counted, the first Green would restart it from
  // kStep3 and the last would solve the puzzle.
  for (const char* op : {"PushButtonGreenF", "PushButtonBlueF", "PushButtonRedF",
                         "PushButtonYellowF", "PushButtonGreenF", "PushButtonGreenF"})
    must(std::string("call HerpQ.") + op);
  EXPECT_EQ(counters(), kStep3);
  EXPECT_EQ(sounds(), std::vector<std::string>(6, "se"));
  EXPECT_FALSE(self("HerpQ.White"));
}

}  // namespace
}  // namespace sea::test
