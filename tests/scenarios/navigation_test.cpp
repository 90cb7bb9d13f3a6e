#include <map>
#include <set>
#include <sstream>

#include "navigation/view_changes.h"
#include "navigation/wall_table.h"
#include "support/game_fixture.h"
#include "support/memory_store.h"
#include "support/play_navigator.h"

namespace sea::test {
namespace {

struct View {
  int wall;
  int parent;           // -1 for the four main views
  const char* buttons;  // the navigation buttons shown there; a close-up's back button first
};

// The view tree: each close-up has one parent, to which its back button returns.
const View kViews[] = {
    {1, -1, "FRight FLeft"},
    {0, -1, "LRight LLeft"},
    {23, -1, "RRight RLeft"},
    {34, -1, "BRight BLeft"},
    {17, 1, "FrontDown"},
    {18, 17, "KinTanD"},
    {19, 17, "KinTanD"},
    {20, 17, "KinTanD"},
    {21, 17, "KinTanD"},
    {22, 1, "FrontDown"},
    {43, 1, "FrontDown SotoR"},
    {44, 43, "KuziSumoD"},
    {45, 44, "SumoD"},
    {47, 43, "KuziSumoD MukouR"},
    {48, 47, "YadoD"},
    {49, 47, "YadoD"},
    {50, 49, "MukouD"},
    {51, 50, "MDeskD"},
    {52, 50, "MDeskD"},
    {53, 50, "MDeskD"},
    {59, 49, "MukouD"},
    {60, 59, "IdoD"},
    {61, 60, "IdoInD"},
    {62, 60, "IdoInD"},
    {63, 60, "IdoInD"},
    {64, 61, "KurageQD"},
    {65, 49, "MukouD"},
    {66, 65, "UpD"},
    {67, 66, "TaiTakoD"},
    {68, 66, "TaiTakoD"},
    {69, 68, "TaiKuraD"},
    {70, 68, "TaiKuraD"},
    {2, 0, "LeftDonw"},
    {3, 0, "LeftDonw"},
    {46, 3, "HerpD"},
    {4, 0, "LeftDonw"},
    {5, 4, "SharkShipD"},
    {6, 4, "SharkShipD"},
    {7, 5, "OriD"},
    {8, 6, "ShipD"},
    {9, 6, "ShipD"},
    {10, 6, "ShipD"},
    {11, 6, "ShipD"},
    {12, 6, "ShipD"},
    {13, 12, "ShipInD"},
    {14, 12, "ShipInD"},
    {15, 14, "ShipUpD"},
    {16, 14, "ShipUpD"},
    {24, 23, "RightDown"},
    {26, 24, "HariHikiD"},
    {27, 24, "HariHikiD"},
    {28, 24, "HariHikiD"},
    {25, 23, "RightDown"},
    {29, 25, "RoomInD"},
    {30, 29, "RoomOtherD"},
    {31, 29, "RoomOtherD"},
    {35, 29, "RoomOtherD"},
    {32, 31, "StobuD"},
    {33, 31, "StobuD"},
    {36, 35, "OtyaHikiD"},
    {37, 35, "OtyaHikiD"},
    {38, 34, "BackDown"},
    {39, 38, "BTanD"},
    {40, 38, "BTanD"},
    {41, 38, "BTanD"},
    {42, 38, "BTanD"},
    {55, 34, "BackDown"},
    {56, 55, "KPYFrontD"},
    {57, 55, "KPYFrontD"},
    {58, 55, "KPYFrontD"},
    {71, 34, "BackDown"},
    {72, 71, "EyeD"},
    {73, 71, "EyeD"},
    {74, 73, "ClockD"},
};

// Wall 54 has no view of its own: it would show the well under the desk's back button.
constexpr int kUnreachable = 54;

const std::set<std::string> kRingArrows = {"FRight", "FLeft", "LRight", "LLeft",
                                           "RRight", "RLeft", "BRight", "BLeft"};

std::vector<std::string> words(const char* list) {
  std::istringstream in(list);
  std::vector<std::string> out;
  for (std::string w; in >> w;)
    out.push_back(w);
  return out;
}

class Navigation : public GameFixture {
 protected:
  void SetUp() override {
    for (const View& v : kViews)
      views_[v.wall] = &v;
    for (const NamedButton& button : navigationButtons())
      navigation_.emplace(button.name);
    playOpening();
  }

  int wall() {
    auto p = must("wall")["position"];
    Vec3 position{p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
    auto n = wallAtPosition(position);
    EXPECT_TRUE(n.has_value()) << must("wall").dump();
    return n.value_or(-1);
  }

  // Every pressable button that calls the navigation controller, by name, with its call.
  std::map<std::string, std::string> moveButtons() {
    std::map<std::string, std::string> out;
    const auto answer = must("buttons");
    for (const auto& b : answer["buttons"]) {
      for (const auto& call : b["calls"]) {
        std::string c = call;
        if (c.rfind("move.", 0) == 0) out[b["name"]] = c;
      }
    }
    return out;
  }

  // The view on screen is `n`: the panel stands at its position and exactly its navigation
  // buttons are shown, each of them pressable.
  void expectView(int n) {
    SCOPED_TRACE("view " + std::to_string(n));
    ASSERT_EQ(wall(), n);
    auto p = must("wall")["position"];
    Vec3 at = wallPosition(n);
    EXPECT_EQ(p, (nlohmann::json{at.x, at.y, at.z}));
    std::set<std::string> shown;
    for (const std::string& name : navigation_) {
      if (visible("move." + name)) shown.insert(name);
    }
    const auto expected = words(views_.at(n)->buttons);
    EXPECT_EQ(shown, std::set<std::string>(expected.begin(), expected.end()));
    auto pressable = moveButtons();
    for (const std::string& name : expected)
      EXPECT_TRUE(pressable.count(name)) << name << " is covered";
  }

  void expectBlackTransitionTo(int from, int to) {
    SCOPED_TRACE("black transition to " + std::to_string(to));
    EXPECT_TRUE(visible("move.BlackIA"));
    must("advance 0.45");
    EXPECT_EQ(wall(), from);
    EXPECT_TRUE(visible("move.BlackIA"));
    EXPECT_TRUE(moveButtons().empty()) << "the overlay lets presses through";
    must("advance 0.1");
    EXPECT_EQ(wall(), to);
    must("advance 0.9");
    EXPECT_TRUE(visible("move.BlackIA"));
    must("advance 0.1");
    EXPECT_FALSE(visible("move.BlackIA"));
  }

  // Opens every close-up of `n` by each of its hotspots and arrows, explores it the first time,
  // and comes back by its back button.
  void explore(int n) {
    const std::string own = words(views_.at(n)->buttons).front();
    for (const auto& [name, call] : moveButtons()) {
      if (name == own || kRingArrows.count(name)) continue;
      SCOPED_TRACE("view " + std::to_string(n) + ", button " + name);
      must("press " + name);
      int child = -1;
      if (call == "move.PushButtonUp" || call == "move.PushButtonClock") {
        child = call == "move.PushButtonUp" ? 66 : 73;
        expectBlackTransitionTo(n, child);
      }
      child = wall();
      ASSERT_TRUE(views_.count(child)) << "an unknown view " << child;
      EXPECT_EQ(views_.at(child)->parent, n);
      expectView(child);
      if (reached_.insert(child).second) explore(child);
      must("press " + words(views_.at(child)->buttons).front());
      expectView(n);
    }
  }

  std::map<int, const View*> views_;
  std::set<std::string> navigation_;
  std::set<int> reached_;
};

TEST_F(Navigation, PlayStartsOnTheFrontViewWithItsTwoArrows) {
  EXPECT_FALSE(visible("Item.Title"));
  EXPECT_FALSE(visible("Item.SOpning"));
  expectView(1);
}

TEST_F(Navigation, TheFourMainViewsFormARingWalkedBothWays) {
  const std::pair<const char*, int> rightwards[] = {
      {"FRight", 23}, {"RRight", 34}, {"BRight", 0}, {"LRight", 1}};
  const std::pair<const char*, int> leftwards[] = {
      {"FLeft", 0}, {"LLeft", 34}, {"BLeft", 23}, {"RLeft", 1}};
  for (const auto& walk : {rightwards, leftwards}) {
    for (int k = 0; k < 4; ++k) {
      must(std::string("press ") + walk[k].first);
      expectView(walk[k].second);
    }
  }
}

// The road to the mansion, the door behind the log and the elevator open with the harp, the
// whale balloon and the octopus ink; before that they take no press.
TEST_F(Navigation, ThreeWaysStayClosedUntilTheStoryOpensThem) {
  must("press GoSoto");
  EXPECT_FALSE(moveButtons().count("GoMukou"));
  EXPECT_EQ(must("click 540 1240")["pressed"], "GenB");
  EXPECT_EQ(wall(), 43);
  for (int closed : {47, 65, 73})
    EXPECT_FALSE(Navigator::route(1, closed)) << closed;
}

TEST_F(Navigation, EveryViewIsReachedByPressingAndLeftByItsBackButton) {
  // A saved game in which every way is open.
  for (const char* key : {"doesHaveConSta", "doesHaveHarp", "doesHaveKuziHOn", "doesHaveTakoOn"})
    store.values[key] = true;
  must("restart");
  continueGame();
  const std::pair<const char*, int> ring[] = {{"FRight", 23}, {"RRight", 34}, {"BRight", 0}};
  reached_.insert(1);
  explore(1);
  for (const auto& [arrow, mainView] : ring) {
    must(std::string("press ") + arrow);
    expectView(mainView);
    reached_.insert(mainView);
    explore(mainView);
  }
  std::set<int> expected;
  for (int n = 0; n < kWallCount; ++n) {
    if (n != kUnreachable) expected.insert(n);
  }
  EXPECT_EQ(reached_, expected);
}

}  // namespace
}  // namespace sea::test
