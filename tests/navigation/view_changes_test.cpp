/*
 * Drives the view-change operations of the move controller and checks three results: where the
 * wall panel stands, which navigation buttons are shown and which sound slots play. The table
 * kViewChanges feeds one loop over the immediate changes, run from all buttons shown and again
 * from all hidden. BlackTransitions covers two delayed changes, where the panel moves 0.5 s after
 * the press under an overlay that goes at 1.5 s. Reading the sounds empties the event log, so the
 * tests first drop older events and then see just what their own presses caused.
 */
#include "navigation/view_changes.h"

#include <set>
#include <sstream>

#include "navigation/wall_table.h"
#include "runtime/runtime.h"
#include "runtime/scene.h"
#include "support/game_fixture.h"

namespace sea::test {
namespace {

// Each wall from 0 to 74 has one row. The two name lists are separated by spaces and leave out the
// "move." prefix. No name stands in both lists of a row, so the result from everything shown is
// all buttons minus hides, and from nothing shown it is exactly shows.
struct Expected {
  const char* handler;
  int wall;
  const char* shows;
  const char* hides;
  // Compared with the slot of the logged sound event.
  const char* sound;
};

// Every plain view change: the wall it shows, the buttons it shows and hides, its sound.
const Expected kViewChanges[] = {
    {"PushButtonFront", 1, "FRight FLeft", "LRight LLeft RRight RLeft FrontDown SotoR", "se"},
    {"PushButtonLeft", 0, "LRight LLeft", "FRight FLeft LeftDonw BRight BLeft", "se"},
    {"PushButtonRight", 23, "RRight RLeft", "FRight FLeft RightDown BRight BLeft", "se"},
    {"PushButtonBack", 34, "BRight BLeft", "LRight LLeft RRight RLeft BackDown", "se"},
    {"PushButtonKinkoTan", 17, "FrontDown", "FRight FLeft KinTanD", "se"},
    {"PushButtonKinko", 18, "KinTanD", "FrontDown", "se"},
    {"PushButtonBika", 19, "KinTanD", "FrontDown", "se"},
    {"PushButtonHoQ", 20, "KinTanD", "FrontDown", "se"},
    {"PushButtonTape", 21, "KinTanD", "FrontDown", "se"},
    {"PushButtonOkeKuzira", 22, "FrontDown", "FRight FLeft", "se"},
    {"PushButtonSoto", 43, "FrontDown SotoR", "FRight FLeft KuziSumoD MukouR", "se1"},
    {"PushButtonKuziSumo", 44, "KuziSumoD", "FrontDown SotoR SumoD", "se1"},
    {"PushButtonSumo", 45, "SumoD", "KuziSumoD", "se1"},
    {"PushButtonMukou", 47, "KuziSumoD MukouR", "FrontDown SotoR YadoD", "se1"},
    {"PushButtonYadokari", 48, "YadoD", "KuziSumoD MukouR", "se1"},
    {"PushButtonMRoom", 49, "YadoD", "KuziSumoD MukouR MukouD", "se"},
    {"PushButtonMDesk", 50, "MukouD", "YadoD MDeskD", "se"},
    {"PushButtonMFish", 51, "MDeskD", "MukouD", "se"},
    {"PushButtonKaiQ", 52, "MDeskD", "MukouD", "se"},
    {"PushButtonKuraQ", 53, "MDeskD", "MukouD KuraQD", "se"},
    {"PushButtonKuraQB", 54, "KuraQD", "MDeskD", "se"},
    {"PushButtonIdo", 59, "MukouD", "YadoD MDeskD IdoD", "se"},
    {"PushButtonIdoIn", 60, "IdoD", "MukouD IdoInD", "se"},
    {"PushButtonKuraQIn", 61, "IdoInD", "IdoD KurageQD", "se"},
    {"PushButtonHariQ", 62, "IdoInD", "IdoD", "se"},
    {"PushButtonBone", 63, "IdoInD", "IdoD", "se"},
    {"PushButtonKurageQ", 64, "KurageQD", "IdoInD", "se"},
    {"PushButtonIdoKuzira", 65, "MukouD", "YadoD MDeskD UpD", "se"},
    {"PushButtonUpModo", 66, "UpD", "TaiTakoD", "se1"},
    {"PushButtonTaiRope", 67, "TaiTakoD", "UpD", "se1"},
    {"PushButtonTaiKura", 68, "TaiTakoD", "UpD TaiKuraD", "se1"},
    {"PushButtonKuraB", 69, "TaiKuraD", "TaiTakoD", "se1"},
    {"PushButtonTaiIri", 70, "TaiKuraD", "TaiTakoD", "se1"},
    {"PushButtonAnkou", 2, "LeftDonw", "LRight LLeft", "se"},
    {"PushButtonHerp", 3, "LeftDonw", "LRight LLeft HerpD", "se"},
    {"PushButtonHerpGen", 46, "HerpD", "LeftDonw", "se"},
    {"PushButtonSharkShip", 4, "LeftDonw", "LRight LLeft SharkShipD", "se1"},
    {"PushButtonShark", 5, "SharkShipD", "LeftDonw OriD", "se1"},
    {"PushButtonShip", 6, "SharkShipD", "LeftDonw ShipD", "se1"},
    {"PushButtonOri", 7, "OriD", "SharkShipD", "se1"},
    {"PushButtonRope", 8, "ShipD", "SharkShipD", "se1"},
    {"PushButtonTakoKuziraHo", 9, "ShipD", "SharkShipD", "se1"},
    {"PushButtonKameHo", 10, "ShipD", "SharkShipD", "se1"},
    {"PushButtonIkari", 11, "ShipD", "SharkShipD", "se1"},
    {"PushButtonShipIn", 12, "ShipD", "SharkShipD ShipInD", "se1"},
    {"PushButtonTaru", 13, "ShipInD", "ShipD", "se1"},
    {"PushButtonShipUp", 14, "ShipInD", "ShipD ShipUpD", "se1"},
    {"PushButtonKazi", 15, "ShipUpD", "ShipInD", "se1"},
    {"PushButtonGakuhu", 16, "ShipUpD", "ShipInD", "se1"},
    {"PushButtonHariHiki", 24, "RightDown", "RRight RLeft HariHikiD", "se"},
    {"PushButtonHarisen", 26, "HariHikiD", "RightDown", "se"},
    {"PushButtonBinQ", 27, "HariHikiD", "RightDown", "se"},
    {"PushButtonOriQ", 28, "HariHikiD", "RightDown", "se"},
    {"PushButtonRoomFront", 25, "RightDown", "RRight RLeft RoomInD", "se"},
    {"PushButtonRoomIn", 29, "RoomInD", "RightDown RoomOtherD", "se1"},
    {"PushButtonKurage", 30, "RoomOtherD", "RoomInD", "se1"},
    {"PushButtonStobu", 31, "RoomOtherD", "RoomInD StobuD", "se1"},
    {"PushButtonStobuMado", 32, "StobuD", "RoomOtherD", "se1"},
    {"PushButtonStobuUp", 33, "StobuD", "RoomOtherD", "se1"},
    {"PushButtonOtyaHiki", 35, "RoomOtherD", "RoomInD OtyaHikiD", "se1"},
    {"PushButtonOtya", 36, "OtyaHikiD", "RoomOtherD", "se1"},
    {"PushButtonYadoQ", 37, "OtyaHikiD", "RoomOtherD", "se1"},
    {"PushButtonBackTan", 38, "BackDown", "BRight BLeft BTanD", "se"},
    {"PushButtonTyaQ", 39, "BTanD", "BackDown", "se"},
    {"PushButtonKaziQ", 40, "BTanD", "BackDown", "se"},
    {"PushButtonKuziraQ", 41, "BTanD", "BackDown", "se"},
    {"PushButtonKameQ", 42, "BTanD", "BackDown", "se"},
    {"PushButtonKPYFront", 55, "BackDown", "BRight BLeft KPYFrontD", "se"},
    {"PushButtonPuru", 56, "KPYFrontD", "BackDown", "se"},
    {"PushButtonYadokariMe", 57, "KPYFrontD", "BackDown", "se"},
    {"PushButtonKen", 58, "KPYFrontD", "BackDown", "se"},
    {"PushButtonEleFront", 71, "BackDown", "BRight BLeft EyeD", "se"},
    {"PushButtonEye", 72, "EyeD", "BackDown", "se"},
    {"PushButtonClockFD", 73, "EyeD", "BackDown ClockD", "se1"},
    {"PushButtonClockBack", 74, "ClockD", "EyeD", "se1"},
};

// Splits on whitespace, so an empty list gives an empty set. The set is sorted, which lets the
// table list names in any order and meets the precondition of std::set_difference.
std::set<std::string> words(const char* list) {
  std::istringstream in(list);
  std::set<std::string> out;
  for (std::string w; in >> w;)
    out.insert(w);
  return out;
}

class ViewChanges : public GameFixture {
 protected:
  // Sets the nodes directly instead of pressing handlers, so the starting state does not depend on
  // the code under test. The function must return void because ASSERT_NE returns from it on
  // failure. That ends this helper alone, not the calling test, and leaves the remaining buttons
  // as they were.
  void setAllButtons(bool shown) {
    for (const NamedButton& button : navigationButtons()) {
      Node* n = runtime().scene().find(button.name);
      ASSERT_NE(n, nullptr) << button.name;
      shown ? n->show() : n->hide();
    }
  }
  // Reads the same per-button state that setAllButtons sets, but through the text command, and
  // returns names without the prefix so they compare directly with words().
  std::set<std::string> buttonsShown() {
    std::set<std::string> out;
    for (const NamedButton& button : navigationButtons()) {
      std::string name(button.name);
      if (must("shown move." + name)["self"].get<bool>()) out.insert(name);
    }
    return out;
  }
  // The reply holds the position as an array in the order x, y, z.
  Vec3 panel() {
    auto p = must("wall")["position"];
    return {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
  }
  // Reading the events consumes them, including those filtered out here: a second call straight
  // afterwards returns an empty list. Sounds of other controllers are left out.
  std::vector<std::string> moveSounds() {
    std::vector<std::string> out;
    for (const auto& e : events()) {
      if (e["type"] == "sound" && e["controller"] == "move") out.push_back(e["slot"]);
    }
    return out;
  }
};

// Nothing is pressed here. The expected state is the one the PushButtonFront row describes: wall
// 1, with FRight and FLeft shown.
TEST_F(ViewChanges, TheSceneStartsOnTheFrontViewWithOnlyItsArrows) {
  EXPECT_EQ(value("move.wallNo"), 1);
  EXPECT_EQ(wallAtPosition(panel()), 1);
  EXPECT_EQ(buttonsShown(), (std::set<std::string>{"FRight", "FLeft"}));
  EXPECT_FALSE(must("shown move.BlackIA")["self"].get<bool>());
}

// The rows share one scene that is not reloaded, so each half of the loop body sets all buttons
// itself. The panel starts each row where the row before left it, and the first press has to move
// it.
TEST_F(ViewChanges, EveryHandlerMovesThePanelSwitchesItsButtonsAndPlaysItsSound) {
  std::set<std::string> all;
  for (const NamedButton& button : navigationButtons())
    all.emplace(button.name);
  // An assertion rather than an expectation, because the differences below are taken from this
  // set. It counts distinct names, as a repeated one would enter the set once.
  ASSERT_EQ(all.size(), 42u);
  for (const Expected& row : kViewChanges) {
    SCOPED_TRACE(row.handler);
    const std::set<std::string> shows = words(row.shows), hides = words(row.hides);
    // From everything shown: only its hides go.
    setAllButtons(true);
    // Drops what the previous row logged, so the sound check sees this press alone.
    events();
    must(std::string("call move.") + row.handler);
    // For PushButtonKinko this is the 42 names without FrontDown, so 41 must still be shown.
    std::set<std::string> left;
    std::set_difference(all.begin(), all.end(), hides.begin(), hides.end(),
                        std::inserter(left, left.end()));
    EXPECT_EQ(buttonsShown(), left);
    // Positions are compared, not wall numbers, because walls 54 and 59 share one position.
    // Looking the number up from the position would give 59 for PushButtonKuraQB, whose row says
    // 54.
    EXPECT_EQ(panel(), wallPosition(row.wall));
    EXPECT_EQ(moveSounds(), std::vector<std::string>{row.sound});
    // From nothing shown, and pressed twice: only its shows come, and the sound plays twice.
    setAllButtons(false);
    must(std::string("call move.") + row.handler);
    // A handler that flipped its buttons instead of setting them would undo the first press here.
    must(std::string("call move.") + row.handler);
    EXPECT_EQ(buttonsShown(), shows);
    EXPECT_EQ(panel(), wallPosition(row.wall));
    EXPECT_EQ(moveSounds(), (std::vector<std::string>{row.sound, row.sound}));
  }
  // Walls 0 to 74 make 75 rows, so a row that is added or dropped shows up here.
  EXPECT_EQ(std::size(kViewChanges), 75u);
}

// Unlike in Expected, hides and shows hold exactly one name each, since the test appends them
// unsplit to a "shown move." command.
struct Transition {
  const char* handler;
  // Given as coordinates: {24000, 0, 0} is the position of wall 66 and {-10500, 5000, 0} that of
  // wall 73.
  Vec3 arrival;
  const char* hides;
  const char* shows;
  const char* sound;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Transition. It makes a failing case print its handler name.
void PrintTo(const Transition& t, std::ostream* os) {
  *os << t.handler;
}

class BlackTransitions : public ViewChanges, public ::testing::WithParamInterface<Transition> {};

TEST_P(BlackTransitions, PanelStaysHalfASecondThenMovesUnderTheOverlayUntilOneAndAHalf) {
  const Transition& t = GetParam();
  setAllButtons(true);
  // Puts the panel on wall 1 as a known start. This press hides neither MukouD nor BackDown, so
  // the button each transition hides is still shown until the panel moves.
  must("call move.PushButtonFront");
  // Without this the "se" of the Front press would count as a sound of the transition.
  events();
  must(std::string("call move.") + t.handler);
  EXPECT_TRUE(visible("move.BlackIA"));
  // The sound comes with the arrival, not with the press.
  EXPECT_TRUE(moveSounds().empty());
  must("advance 0.45");
  EXPECT_EQ(panel(), wallPosition(1));
  EXPECT_TRUE(must(std::string("shown move.") + t.hides)["self"].get<bool>());
  must("advance 0.1");
  EXPECT_EQ(panel(), t.arrival);
  EXPECT_FALSE(must(std::string("shown move.") + t.hides)["self"].get<bool>());
  EXPECT_TRUE(must(std::string("shown move.") + t.shows)["self"].get<bool>());
  EXPECT_EQ(moveSounds(), std::vector<std::string>{t.sound});
  must("advance 0.9");
  EXPECT_TRUE(visible("move.BlackIA"));
  must("advance 0.1");
  EXPECT_FALSE(visible("move.BlackIA"));
}

// The presses fall at 0 and 0.3 s, so the panel arrives at 0.5 and 0.8 s and the overlay is
// cleared at 1.5 and 1.8 s. A PushButtonLeft before each arrival moves the panel away at once, and
// the pending arrival still brings it back.
TEST_P(BlackTransitions, AViewChangeMeanwhileIsOverriddenAndTwoPressesRunTwice) {
  const Transition& t = GetParam();
  events();
  must(std::string("call move.") + t.handler);
  must("advance 0.3");
  must(std::string("call move.") + t.handler);
  must("call move.PushButtonLeft");
  must("advance 0.25");  // 0.55 s after the first press
  EXPECT_EQ(panel(), t.arrival);
  must("call move.PushButtonLeft");
  must("advance 0.3");  // the second press arrives as well
  EXPECT_EQ(panel(), t.arrival);
  // Each "se" is from a PushButtonLeft, at 0.3 and 0.55 s, and each is followed by the sound of
  // the next arrival.
  EXPECT_EQ(moveSounds(), (std::vector<std::string>{"se", t.sound, "se", t.sound}));
  must("advance 0.6");  // 1.45 s: both overlays still pending
  EXPECT_TRUE(visible("move.BlackIA"));
  must("advance 0.1");  // the first clearing step hides it for both
  EXPECT_FALSE(visible("move.BlackIA"));
}

INSTANTIATE_TEST_SUITE_P(
    UpAndClock, BlackTransitions,
    ::testing::Values(Transition{"PushButtonUp", {24000, 0, 0}, "MukouD", "UpD", "se2"},
                      Transition{"PushButtonClock", {-10500, 5000, 0}, "BackDown", "EyeD", "se3"}),
    [](const auto& info) { return std::string(info.param.handler); });

}  // namespace
}  // namespace sea::test
