/*
 * Drives the running game through a chain of item uses, where one use leads to the next, and
 * checks the flags, shown objects, sounds and saves that each step leaves. ShipChain turns the
 * event stream into short strings, and the parameterised suites on top of it take one table row
 * per use. Events pile up until they are read, so a test drains them after its set-up and before
 * the press it measures. The last test works without the fixture: it writes one command script,
 * runs the game on it and compares screenshots from before and after a restart.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/item_fixture.h"
#include "support/process.h"

namespace sea::test {
namespace {

using Names = std::vector<std::string>;

class ShipChain : public ItemFixture {
 protected:
  // The sounds and saves since the last call, as "se14" and "save doesHaveTuriOn".
  Names happenings() {
    Names out;
    // Events of other types are dropped, so an empty result means no sound and no save, not that
    // nothing at all was reported.
    for (const auto& e : events()) {
      if (e["type"] == "sound") out.push_back(e["slot"]);
      if (e["type"] == "save") out.push_back("save " + e["key"].get<std::string>());
    }
    return out;
  }
  void expectShown(const Names& names, bool shown) {
    for (const std::string& n : names)
      EXPECT_EQ(shownSelf(n), shown) << n;
  }
};

TEST_F(ShipChain, AUseWithoutItsItemSelectedChangesNothing) {
  // Tape is selected and Hasi is merely taken, so the uses below meet a selection that is the
  // wrong one.
  obtainAndSelect("Tape");
  call("PushButtonHasiGet");
  call("ShowRewardResult");
  // Throws away the sounds and saves of the set-up, so the check after the presses sees only
  // theirs.
  events();
  for (const char* use :
       {"PushButtonHasiOn", "PushButtonPenkiOn", "PushButtonTuriOn", "PushButtonAnkoOn"})
    call(use);
  EXPECT_TRUE(happenings().empty());
  // A use that goes through leaves Item.i at 0, as InstantUses checks, so 1 shows that none of the
  // four did.
  EXPECT_EQ(value("Item.i"), 1);
  EXPECT_TRUE(shownSelf("HasiI"));
  EXPECT_TRUE(flag("doesHaveTapeS"));
  for (const char* f : {"doesHaveHasiOn", "doesHavePenkiOn", "doesHaveTuriOn", "doesHaveAnkoOn"})
    EXPECT_FALSE(flag(f)) << f;
  expectShown({"HasiOn", "PenkiOn", "TuriOn", "AnkoOn", "HarpQ", "KaziQ", "IkariQ", "BoneQ"},
              false);
  // A use swaps such pairs: HarpQ appears as HarpQF goes. Before the use the QF side is the one
  // shown.
  expectShown({"HarpQF", "KaziQF", "IkariQF", "BoneQF"}, true);
}

// A use that acts at once: the item leaves the bar, the world changes, one sound, one key.
struct InstantUse {
  // Builds the names of the item's objects and flags: "Hasi" gives HasiI, HasiS, HasiDis,
  // doesHaveHasi and doesHaveHasiS. It also names the test case.
  const char* stem;
  const char* operation;
  Names shows;
  Names hides;
  // Serves twice: as the flag that must be true after the use and as the key of its one save.
  const char* key;
  const char* sound;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// InstantUse; failures then print the operation instead of raw bytes.
void PrintTo(const InstantUse& u, std::ostream* os) {
  *os << u.operation;
}

// Takes just the parameter interface, because ShipChain already brings the testing::Test base and
// TestWithParam would add a second one.
class InstantUses : public ShipChain, public ::testing::WithParamInterface<InstantUse> {};

TEST_P(InstantUses, TheItemLeavesTheBarAndTheWorldChangesAtOnce) {
  const InstantUse& u = GetParam();
  const std::string stem = u.stem;
  // Anko comes at the end of the two fishing uses, so it is won by playing them: Turi brings
  // TuriF, and TuriF brings Anko.
  if (stem == "Anko") {
    obtainAndSelect("Turi");
    call("PushButtonTuriOn");
    // The catch enters the bar 2 s after the press, so selecting TuriF any sooner would find
    // nothing to select.
    must("advance 2.1");
    call("PushButtonTuriFS");
    call("PushButtonTuriFOn");
    must("advance 2.1");
    call("PushButtonAnkoS");
  } else {
    obtainAndSelect(stem);
  }
  call("ShowRewardResult");
  events();
  call(u.operation);
  EXPECT_EQ(value("Item.i"), 0);
  expectShown({stem + "I", stem + "S", stem + "Dis"}, false);
  EXPECT_FALSE(flag("doesHave" + stem + "S"));
  // This flag outlives the use: it tells that the item was obtained, not that it is still in the
  // bar.
  EXPECT_TRUE(flag("doesHave" + stem));
  EXPECT_TRUE(flag(u.key));
  expectShown(u.shows, true);
  expectShown(u.hides, false);
  // The whole list is compared, so the order counts, sound before save, and one extra event of
  // either kind fails the test.
  EXPECT_EQ(happenings(), (Names{u.sound, std::string("save ") + u.key}));
  // Longer than the 2 s of a fishing use, so a delayed step with a sound or a save would show up
  // here.
  must("advance 3");
  EXPECT_TRUE(happenings().empty()) << "no step follows";
}

// The last argument names each case by its stem, so stems must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    EveryUse, InstantUses,
    ::testing::Values(
        InstantUse{"Hasi",
                   "PushButtonHasiOn",
                   {"HasiOn", "HarpQ", "KaziQ"},
                   {"HarpQF", "KaziQF"},
                   "doesHaveHasiOn",
                   "se13"},
        InstantUse{"Penki",
                   "PushButtonPenkiOn",
                   {"PenkiOn", "ShipPenki", "ShipFront", "IkariQ"},
                   {"IkariQF"},
                   "doesHavePenkiOn",
                   "se15"},
        InstantUse{
            "Anko", "PushButtonAnkoOn", {"AnkoOn", "BoneQ"}, {"BoneQF"}, "doesHaveAnkoOn", "se17"}),
    [](const auto& info) { return std::string(info.param.stem); });

// The two fishing uses: a white cover for 2 s, then a new item in the bar.
struct Catch {
  const char* bait;
  const char* operation;
  Names showsAtPress;
  // Set and saved at the press, not when the catch comes up; a continue relies on that.
  const char* key;
  const char* sound;
  const char* emptied;  // the place shown empty when the catch comes up
  const char* caught;   // the item that enters the bar
};

void PrintTo(const Catch& c, std::ostream* os) {
  *os << c.operation;
}

class Catches : public ShipChain, public ::testing::WithParamInterface<Catch> {
 protected:
  // Turi is always the start. For "TuriF" the first catch is played as well: Turi is used, its 2 s
  // pass and the caught TuriF is selected.
  void haveBaitSelected(const std::string& bait) {
    obtainAndSelect("Turi");
    if (bait == "TuriF") {
      call("PushButtonTuriOn");
      must("advance 2.1");
      call("PushButtonTuriFS");
    }
  }
};

TEST_P(Catches, TheCatchEntersTheBarTwoSecondsAfterThePressUnselectedWithItsCloseUpOpen) {
  const Catch& c = GetParam();
  haveBaitSelected(c.bait);
  call("ShowRewardResult");
  events();
  call(c.operation);
  const std::string bait = c.bait, caught = c.caught;
  // The bait leaves the bar at the press, as in an instant use; only the arrival of the catch is
  // delayed.
  EXPECT_EQ(value("Item.i"), 0);
  expectShown({bait + "I", bait + "S", bait + "Dis"}, false);
  EXPECT_TRUE(flag(c.key));
  expectShown(c.showsAtPress, true);
  EXPECT_TRUE(visible("Item.White"));
  EXPECT_EQ(happenings(), (Names{c.sound, std::string("save ") + c.key}));

  // The checks bracket the step: at 1.99 s nothing has come up yet, and 0.02 s more, at 2.01 s,
  // the cover is gone and the catch is there.
  must("advance 1.99");
  EXPECT_TRUE(visible("Item.White"));
  EXPECT_FALSE(shownSelf(c.emptied));
  EXPECT_FALSE(shownSelf(caught + "I"));
  EXPECT_FALSE(flag("doesHave" + caught));
  must("advance 0.02");
  EXPECT_FALSE(shownSelf("White"));
  expectShown({c.emptied, caught + "I", caught + "Dis"}, true);
  EXPECT_TRUE(flag("doesHave" + caught));
  EXPECT_FALSE(flag("doesHave" + caught + "S"));
  EXPECT_FALSE(shownSelf(caught + "S"));
  EXPECT_EQ(happenings(), Names{"se"}) << "the catch saves nothing of its own";
}

// The key is saved at the press: an app closed during the 2 s still finds the catch in the bar.
TEST_P(Catches, AnAppClosedDuringTheSequenceContinuesWithTheCatch) {
  const Catch& c = GetParam();
  haveBaitSelected(c.bait);
  call(c.operation);
  // Halfway through the 2 s: the key is saved, but the catch has not entered the bar.
  must("advance 1");
  must("restart");
  continueGame();
  const std::string bait = c.bait, caught = c.caught;
  // The continue has to work out the caught item from the key of the use, because the catch itself
  // is never saved.
  expectShown({caught + "I", c.emptied}, true);
  EXPECT_FALSE(shownSelf(bait + "I"));
  EXPECT_TRUE(flag("doesHave" + caught));
  EXPECT_FALSE(shownSelf(caught + "Dis")) << "a continue opens no close-up";
  must("advance 3");
  EXPECT_EQ(happenings(), Names{}) << "the step of the closed app never runs";
}

// The rows form a chain: what the first one catches, TuriF, is the bait of the second.
INSTANTIATE_TEST_SUITE_P(
    EveryCatch, Catches,
    ::testing::Values(
        Catch{"Turi", "PushButtonTuriOn", {"TuriOn"}, "doesHaveTuriOn", "se15", "TuriE", "TuriF"},
        Catch{"TuriF",
              "PushButtonTuriFOn",
              {"TuriFOn", "LeftAnkoE"},
              "doesHaveTuriFOn",
              "se14",
              "AnkoE",
              "Anko"}),
    [](const auto& info) { return std::string(info.param.bait); });

TEST_F(ShipChain, TheAnglerfishWithoutBaitSnapsForOneSecondAndNothingElseChanges) {
  call("PushButtonTuriGet");
  // A wrong selection must be refused just as none is. The false round has to come first, because
  // nothing in the loop unselects Turi again.
  for (bool somethingSelected : {false, true}) {
    if (somethingSelected) call("PushButtonTuriS");
    call("ShowRewardResult");
    must("advance 2");
    events();
    call("PushButtonTuriFOn");
    EXPECT_TRUE(shownSelf("AnkoGabu"));
    // A successful use of TuriF also sounds se14; what sets the snap apart is that no save
    // follows.
    EXPECT_EQ(happenings(), Names{"se14"});
    EXPECT_EQ(value("Item.i"), 1);
    EXPECT_EQ(flag("doesHaveTuriS"), somethingSelected);
    EXPECT_TRUE(shownSelf("TuriI"));
    EXPECT_FALSE(flag("doesHaveTuriFOn"));
    EXPECT_FALSE(shownSelf("TuriFOn"));
    EXPECT_FALSE(shownSelf("LeftAnkoE"));
    EXPECT_FALSE(visible("Item.White"));
    must("advance 0.99");
    EXPECT_TRUE(shownSelf("AnkoGabu"));
    must("advance 0.02");
    EXPECT_FALSE(shownSelf("AnkoGabu"));
    // Now 0.99 + 0.02 + 1.99 = 3 s after the press, well past the 2 s at which a real catch would
    // show AnkoE.
    must("advance 1.99");
    EXPECT_FALSE(shownSelf("AnkoE"));
    EXPECT_TRUE(happenings().empty());
  }
  // The one key comes from taking Turi at the start; neither the snaps nor the selection saved
  // anything.
  EXPECT_EQ(must("store")["keys"], (nlohmann::json{{"doesHaveTuri", true}}));
}

TEST_F(ShipChain, TwoSnapsHalfASecondApartEndOneSecondAfterTheFirst) {
  must("advance 0.5");
  call("PushButtonTuriFOn");
  must("advance 0.5");
  call("PushButtonTuriFOn");
  // Presses fall at 0.5 s and 1.0 s. At 1.49 s the picture is still there, at 1.51 s it is gone,
  // only 0.51 s after the second press, and at 2.01 s it has not come back.
  must("advance 0.49");
  EXPECT_TRUE(shownSelf("AnkoGabu"));
  must("advance 0.02");
  EXPECT_FALSE(shownSelf("AnkoGabu"));
  must("advance 0.5");
  EXPECT_FALSE(shownSelf("AnkoGabu"));
  EXPECT_EQ(happenings(), (Names{"se14", "se14"}));
}

TEST_F(ShipChain, TheViewOfTheHermitCrabsOpensAndClosesWithoutASound) {
  for (int round = 0; round < 2; ++round) {
    call("PushButtonYadoA");
    EXPECT_TRUE(shownSelf("YadoA"));
    // Pressing again must leave the view open: this operation is no toggle, and PushButtonYadoAF
    // does the closing.
    call("PushButtonYadoA");
    EXPECT_TRUE(shownSelf("YadoA"));
    call("PushButtonYadoAF");
    EXPECT_FALSE(shownSelf("YadoA"));
  }
  EXPECT_TRUE(happenings().empty());
}

// The desk of nested fish, pressed at its centre as a player presses it: each press brings out
// the fish inside the one in front, on top of it; the empty desk puts every fish back inside the
// blue one.
TEST_F(ShipChain, TheDeskCyclesBlueYellowRedGreenPurpleEmptyAndBlueAgain) {
  playOpening();
  must("call move.PushButtonMFish");
  events();
  // In the order in which they come to the front. BFish is left out because it stays shown
  // throughout.
  const Names fish{"YFish", "RFish", "GFish", "PFish", "DeskE"};
  struct Press {
    const char* pressed;  // the button on top at the desk's centre
    // How many names from the start of fish are shown after the press: 3 after "RFish" means
    // YFish, RFish and GFish, but not PFish or DeskE.
    std::size_t shownAfter;
    Names sounds;
  };
  const Press cycle[] = {{"BFish", 1, {"se6"}}, {"YFish", 2, {"se6"}}, {"RFish", 3, {"se6"}},
                         {"GFish", 4, {"se6"}}, {"PFish", 5, {"se6"}}, {"DeskE", 0, {}}};
  for (int round = 0; round < 2; ++round) {
    for (const Press& p : cycle) {
      // The answer names the button that took the press, which proves that the newest fish lies on
      // top at that point.
      EXPECT_EQ(must("click 540 1030")["pressed"], p.pressed) << round;
      for (std::size_t k = 0; k < fish.size(); ++k)
        EXPECT_EQ(shownSelf(fish[k]), k < p.shownAfter) << p.pressed << " then " << fish[k];
      EXPECT_TRUE(shownSelf("BFish"));
      EXPECT_EQ(happenings(), p.sounds) << p.pressed << " saves nothing";
    }
  }
}

TEST_F(ShipChain, AFishShownAgainOnlySoundsAgain) {
  for (const char* op : {"PushButtonYellowFish", "PushButtonRedFish", "PushButtonGFish",
                         "PushButtonPFish", "PushButtonDeskEmp"})
    call(op);
  events();
  // These come out of the desk's order, with everything already shown: an earlier fish called
  // again must not hide the later ones.
  for (const char* op : {"PushButtonRedFish", "PushButtonDeskEmp", "PushButtonYellowFish"}) {
    call(op);
    expectShown({"YFish", "RFish", "GFish", "PFish", "DeskE", "BFish"}, true);
    EXPECT_EQ(happenings(), Names{"se6"}) << op;
  }
  EXPECT_EQ(value("Item.i"), 0);
}

// What a continue rebuilds looks exactly as the live end of the chain: every view it changes,
// rendered by the game itself, once after playing and once after a restart and a continue.
TEST(ShipChainLooks, TheContinueLooksLikeTheLiveEndOfTheChain) {
  const Names views{"Left", "Ankou", "SharkShip", "Ship",  "Ikari",   "ShipIn", "KPYFront", "Puru",
                    "Ido",  "IdoIn", "Bone",      "Kinko", "HerpGen", "KaziQ",  "KuraQ"};
  // Adds one call and one screenshot for each view. The run's name leads the file name, so "Left"
  // gives liveLeft.png and continuedLeft.png, which are paired at the end.
  auto tour = [&](const std::string& run, const std::filesystem::path& dir) {
    std::string commands;
    for (const std::string& v : views) {
      commands +=
          "call move.PushButton" + v + "\nscreenshot " + (dir / (run + v + ".png")).string() + "\n";
    }
    return commands;
  };
  ScratchDir scratch;
  std::string input = "advance 1.1\npress StaIma\nadvance 5.1\n";
  for (const char* picture : {"KaiwaO", "KaiwaT", "KaiwaTh", "KaiwaF"})
    input += std::string("press ") + picture + "\n";
  input += "advance 9.1\n";
  // Each item comes out of its solved puzzle, as in a game; a continue shows the puzzle solved.
  const std::vector<std::pair<std::string, std::vector<std::string>>> solvedThenTaken = {
      {"Hasi",
       {"TyaQ.PushButtonLamp1", "TyaQ.PushButtonLamp1", "TyaQ.PushButtonLamp2",
        "TyaQ.PushButtonLamp2", "TyaQ.PushButtonLamp3", "TyaQ.PushButtonLamp3",
        "TyaQ.PushButtonLamp3", "TyaQ.PushButtonLamp4", "TyaQ.PushButtonLamp4",
        "TyaQ.PushButtonLamp4", "TyaQ.PushButtonLamp4", "TyaQ.PushButtonLamp5",
        "TyaQ.PushButtonLamp5", "TyaQ.PushButtonLamp5", "TyaQ.PushButtonLamp6"}},
      {"Penki",
       {"KaziQ.PushButtonGreen", "KaziQ.PushButtonBlue", "KaziQ.PushButtonBlue",
        "KaziQ.PushButtonRed", "KaziQ.PushButtonRed", "KaziQ.PushButtonGreen"}},
      {"Turi",
       {"IkariQ.PushButtonBT", "IkariQ.PushButtonBTh", "IkariQ.PushButtonMO", "IkariQ.PushButtonMO",
        "IkariQ.PushButtonBTh", "IkariQ.PushButtonBT"}},
  };
  for (const auto& [stem, presses] : solvedThenTaken) {
    for (const std::string& press : presses)
      input += "call " + press + "\n";
    input += "advance 2.1\n";
    // Take, select, use, in this order, since a use without its item selected changes nothing.
    for (const char* step : {"Get", "S", "On"})
      input += "call Item.PushButton" + stem + step + "\n";
  }
  input += "advance 2.1\ncall Item.PushButtonTuriFS\ncall Item.PushButtonTuriFOn\nadvance 2.1\n";
  input += "call Item.PushButtonAnkoS\ncall Item.PushButtonAnkoOn\n";
  // Close-ups left open would be in the live pictures but not in the continued ones, because a
  // continue opens none.
  for (const char* closeUp : {"Hasi", "Penki", "Turi", "TuriF", "Anko"})
    input += std::string("call Item.PushButton") + closeUp + "DisF\n";
  // Each tour begins once the fade of the cover just lifted has ended.
  input += "advance 0.5\ncall move.PushButtonFront\n" + tour("live", scratch.path());
  input += "restart\nadvance 1.1\npress ConIma\nadvance 4.6\ncall move.PushButtonFront\n" +
           tour("continued", scratch.path()) + "quit\n";
  const auto result = runGame("--driver --save '" + (scratch.path() / "save.db").string() + "'",
                              input, scratch.path());
  ASSERT_EQ(result.exitCode, 0) << result.errors;
  // A refused command could leave both tours on the same wrong view, and the pictures would still
  // match.
  for (const auto& answer : result.answers)
    ASSERT_TRUE(answer["ok"].get<bool>()) << answer.dump();
  auto bytes = [](const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  for (const std::string& v : views) {
    const auto live = bytes(scratch.path() / ("live" + v + ".png"));
    // A missing file reads as an empty string, so without this two missing screenshots would count
    // as equal.
    ASSERT_FALSE(live.empty()) << v;
    // EXPECT_TRUE on the comparison keeps the raw PNG bytes out of the failure message.
    EXPECT_TRUE(live == bytes(scratch.path() / ("continued" + v + ".png"))) << "the view of " << v;
  }
}

}  // namespace
}  // namespace sea::test
