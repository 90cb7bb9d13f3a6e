/*
 * Checks the uses of the tools, many of which start sequences that run for seconds and move the
 * player's view. The fixture keeps a clock that counts from the last press: press() sets it to
 * zero, advanceTo() moves the game to a time on it, and expectTimeline() looks at objects just
 * before and just after each step. happenings() then gives every sound and save its time after the
 * press, so one list covers content, order and timing. Game time within a timeline must pass
 * through advanceTo(), or the clock and the game drift apart.
 */
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "support/item_fixture.h"

namespace sea::test {
namespace {

class ToolsChain : public ItemFixture {
 protected:
  // Presses `use` with the hint unlocked; returns the press's game time.
  double press(const std::string& use) {
    must("call Item.ShowRewardResult");
    // Drained before the use, not after, so that what the press itself sounds and saves at time 0
    // is kept for happenings().
    events();
    must("call Item." + use);
    elapsed_ = 0;
    // Advancing by 0 moves nothing; it is sent for the game time in its answer.
    return must("advance 0")["time"].get<double>();
  }
  // Runs the game to `t` seconds after the last press.
  void advanceTo(double t) {
    must("advance " + std::to_string(t - elapsed_));
    elapsed_ = t;
  }
  // Sounds and saves since the last events(), each with its time after the press at `t0`.
  std::vector<std::pair<std::string, double>> happenings(double t0) {
    std::vector<std::pair<std::string, double>> out;
    for (const auto& e : events()) {
      // Rounding to hundredths removes small floating-point differences, so the times can be
      // compared exactly with literals: 1.1000004 s becomes 110 / 100, which equals 1.1.
      const double t = std::round((e["time"].get<double>() - t0) * 100) / 100;
      if (e["type"] == "sound") out.emplace_back(e["slot"].get<std::string>(), t);
      if (e["type"] == "save") out.emplace_back("save " + e["key"].get<std::string>(), t);
    }
    return out;
  }
  // Each object of the timeline is hidden just before its time and shown at it (or the
  // reverse for a `hidden` step).
  struct Step {
    double at;
    const char* object;
    // Steps written with two values are shown; a step that hides its object passes false.
    bool shown = true;
  };
  // Steps at one time are checked together: all as before just ahead of it, all changed at it.
  void expectTimeline(const std::vector<Step>& steps) {
    for (std::size_t first = 0; first < steps.size();) {
      std::size_t end = first;
      // Exact comparison of doubles works here because steps of one group are written with the
      // same literal.
      while (end < steps.size() && steps[end].at == steps[first].at)
        ++end;
      advanceTo(steps[first].at - 0.02);
      for (std::size_t k = first; k < end; ++k)
        EXPECT_EQ(shownSelf(steps[k].object), !steps[k].shown) << steps[k].object << " before";
      advanceTo(steps[first].at + 0.01);
      for (std::size_t k = first; k < end; ++k)
        EXPECT_EQ(shownSelf(steps[k].object), steps[k].shown) << steps[k].object << " at";
      // Jumps past the whole group; the loop has no increment of its own.
      first = end;
    }
  }
  // The number of the view the player faces, used to see whether a sequence has moved the player.
  int wall() { return must("wall")["wall"].get<int>(); }

 private:
  // Seconds on the fixture's clock since the last press(), as far as advanceTo() has taken the
  // game.
  double elapsed_ = 0;
};

TEST_F(ToolsChain, AUseWithoutItsItemSelectedChangesNothing) {
  for (const char* stem : {"Ton", "Ken", "Kai", "Tai", "Match", "Tako", "Driver"})
    must(std::string("call Item.PushButton") + stem + "Get");
  must("call Item.ShowRewardResult");
  events();
  for (const char* use :
       {"PushButtonTonOn", "PushButtonKenOn", "PushButtonKaiOn", "PushButtonTaiOn",
        "PushButtonMatchFireOn", "PushButtonTakoOn", "PushButtonDriverOn"}) {
    must(std::string("call Item.") + use);
  }
  // Longer than the longest sequence in these tests, which takes 13 s, so a step started without
  // the item would have appeared.
  must("advance 14");
  EXPECT_TRUE(events().empty());
  EXPECT_EQ(value("Item.i"), 1);
  for (const char* untouched :
       {"TonOn", "LeftKame", "KaiOn", "TaiOn", "RopeE", "TakoOn", "DriverOn", "White", "Black"})
    EXPECT_FALSE(shownSelf(untouched)) << untouched;
  EXPECT_EQ(wall(), 1);
}

TEST_F(ToolsChain, TheHammerBreaksTheCaseAndSavesNothing) {
  obtainAndSelect("Ton");
  const double t0 = press("PushButtonTonOn");
  EXPECT_EQ(value("Item.i"), 0);
  for (const char* gone : {"TonI", "TonS", "TonDis"})
    EXPECT_FALSE(shownSelf(gone)) << gone;
  EXPECT_FALSE(flag("doesHaveTonS"));
  EXPECT_TRUE(flag("doesHaveTon"));
  EXPECT_TRUE(flag("doesHaveTonOn"));
  EXPECT_TRUE(shownSelf("TonOn"));
  // The full list holds just the sound: the flag doesHaveTonOn is set, but no key is saved.
  EXPECT_EQ(happenings(t0), (std::vector<std::pair<std::string, double>>{{"se23", 0}}));
}

// The rope cut lasts 13 s. A view the player picks meanwhile gives way to the sequence's own
// move at 1.1 s.
TEST_F(ToolsChain, TheRopeCutFreesTheTurtleAndPlaysSixPicturesOverThirteenSeconds) {
  must("call move.PushButtonRope");
  obtainAndSelect("Ken");
  const double t0 = press("PushButtonKenOn");
  EXPECT_TRUE(shownSelf("LeftKame"));
  EXPECT_TRUE(shownSelf("KameQ"));
  EXPECT_FALSE(shownSelf("KameQF"));
  EXPECT_FALSE(shownSelf("ShipD"));
  EXPECT_FALSE(shownSelf("KenI"));
  EXPECT_TRUE(flag("doesHaveKenOn"));
  EXPECT_TRUE(shownSelf("Black"));
  EXPECT_TRUE(shownSelf("White"));
  advanceTo(0.5);
  // Moves the player away in the middle of the sequence. The view is 1 now and has to be 4 at the
  // end, and this move also accounts for the "se" at 0.5 s in the list below.
  must("call move.PushButtonFront");
  EXPECT_EQ(wall(), 1);
  expectTimeline({{1.1, "ShipOne"},
                  {3.0, "Black", false},
                  {5.0, "ShipTwo"},
                  {7.0, "ShipThree"},
                  {9.0, "ShipFour"},
                  {11.0, "ShipFive"},
                  {13.0, "ShipSix"}});
  EXPECT_EQ(wall(), 4);
  EXPECT_TRUE(shownSelf("LeftD"));
  EXPECT_FALSE(shownSelf("White"));
  EXPECT_EQ(happenings(t0), (std::vector<std::pair<std::string, double>>{{"se21", 0},
                                                                         {"se", 0.5},
                                                                         {"se24", 1.1},
                                                                         {"se25", 5.0},
                                                                         {"se26", 7.0},
                                                                         {"se27", 11.0},
                                                                         {"se17", 13.0}}));
}

// Each pose lies over the ones before it; the sixth tap brings the first back silently.
TEST_F(ToolsChain, SixTurtleTapsTurnItThroughFivePosesAndBack) {
  const char* poses[] = {"KameTwo", "KameThree", "KameFour", "KameFive", "KameSix"};
  const char* taps[] = {"PushButtonKameOne",  "PushButtonKameTwo",  "PushButtonKameThree",
                        "PushButtonKameFour", "PushButtonKameFive", "PushButtonKameSix"};
  must("call Item.ShowRewardResult");
  events();
  // Taps 0 to 4 each add one pose and keep the earlier ones, so tap 2 leaves KameTwo, KameThree
  // and KameFour shown. Tap 5 hides all five, which leaves KameOne in sight.
  for (int tap = 0; tap < 6; ++tap) {
    must(std::string("call Item.") + taps[tap]);
    for (int pose = 0; pose < 5; ++pose)
      EXPECT_EQ(shownSelf(poses[pose]), tap < 5 && pose <= tap) << taps[tap] << " " << poses[pose];
  }
  EXPECT_TRUE(shownSelf("KameOne"));
  // Five sounds for six taps, since the last one is silent.
  EXPECT_EQ(sounds(), std::vector<std::string>(5, "se11"));
  EXPECT_EQ(value("Item.i"), 1);
}

TEST_F(ToolsChain, TheShellOnTheStoveOpensAfterTwoSeconds) {
  obtainAndSelect("Kai");
  const double t0 = press("PushButtonKaiOn");
  for (const char* shown : {"KaiQ", "StoKai", "RoomKai", "KaiOn", "White"})
    EXPECT_TRUE(shownSelf(shown)) << shown;
  EXPECT_FALSE(shownSelf("KaiQF"));
  EXPECT_FALSE(shownSelf("KaiI"));
  // Two steps at the same time form one group: at 1.98 s neither has happened, at 2.01 s both
  // have.
  expectTimeline({{2.0, "KaiOp"}, {2.0, "White", false}});
  EXPECT_EQ(happenings(t0), (std::vector<std::pair<std::string, double>>{
                                {"se28", 0}, {"save doesHaveKaiOn", 0}, {"se29", 2.0}}));
}

// Loading the cannon shows the rope's control; lighting it uses the matches up and plays the
// shot for 12.5 s on the view of the store house.
TEST_F(ToolsChain, TheCannonIsLoadedThenFiredAndTheOctopusFalls) {
  obtainAndSelect("Tai");
  double t0 = press("PushButtonTaiOn");
  for (const char* shown : {"TaiOn", "TaiFront", "RopeB"})
    EXPECT_TRUE(shownSelf(shown)) << shown;
  EXPECT_EQ(happenings(t0),
            (std::vector<std::pair<std::string, double>>{{"se30", 0}, {"save doesHaveTaiOn", 0}}));

  must("call move.PushButtonTaiRope");
  obtainAndSelect("Match");
  // The same variable takes the new press time, and press() restarts the clock, so the times below
  // count from the firing and not from the loading.
  t0 = press("PushButtonMatchFireOn");
  EXPECT_EQ(value("Item.i"), 0);
  for (const char* shown : {"TakoMukouE", "RopeE", "Black", "White"})
    EXPECT_TRUE(shownSelf(shown)) << shown;
  for (const char* hidden : {"TakoTaiD", "MatchI", "MatchS", "MatchDis"})
    EXPECT_FALSE(shownSelf(hidden)) << hidden;
  // Lighting the stove leaves the matches selected; this use takes them out of the bar.
  EXPECT_FALSE(flag("doesHaveMatchS"));
  EXPECT_TRUE(flag("doesHaveMatchFOn"));
  expectTimeline({{1.1, "TaihouAta"},
                  {3.0, "Black", false},
                  {5.0, "TakoSora"},
                  {7.0, "TakoSoraT"},
                  {9.5, "TakoSoraTh"},
                  {12.5, "TakoOti"},
                  {12.5, "White", false}});
  EXPECT_EQ(wall(), 68);
  EXPECT_TRUE(shownSelf("TakoTaiD"));
  // No save is in the list: firing sets its flag but stores no key.
  EXPECT_EQ(happenings(t0),
            (std::vector<std::pair<std::string, double>>{
                {"se8", 0}, {"se31", 1.1}, {"se25", 3.0}, {"se32", 5.0}, {"se15", 12.5}}));
  // The matches' select control is on their slot icon, which is gone.
  EXPECT_FALSE(cmd("press MatchI")["ok"].get<bool>());
}

TEST_F(ToolsChain, InkPressedTwiceIsWipedOneAndAHalfSecondsAfterTheFirstPress) {
  const double t0 = press("PushButtonTakoSumi");
  advanceTo(1.0);
  // Called directly and not through press(), which would drain the first sound and restart the
  // clock. The times below go on counting from the first press.
  must("call Item.PushButtonTakoSumi");
  expectTimeline({{1.5, "TakoSumi", false}});
  // Beyond 2.5 s, when a wipe counted from the second press would have come.
  advanceTo(2.6);
  EXPECT_FALSE(shownSelf("TakoSumi"));
  EXPECT_EQ(happenings(t0),
            (std::vector<std::pair<std::string, double>>{{"se33", 0}, {"se33", 1.0}}));
  EXPECT_EQ(value("Item.i"), 1);
}

TEST_F(ToolsChain, TheInkedEyeOpensTheElevatorSeenFromInFrontOfIt) {
  must("call move.PushButtonEye");
  obtainAndSelect("Tako");
  const double t0 = press("PushButtonTakoOn");
  for (const char* shown : {"BackEleOp", "TakoOn", "White"})
    EXPECT_TRUE(shownSelf(shown)) << shown;
  EXPECT_FALSE(shownSelf("EyeD"));
  EXPECT_FALSE(shownSelf("TakoI"));
  advanceTo(1.0);
  // The player turns away during the sequence: the view is 34 until just before 2 s, and then the
  // sequence moves it to 71 by itself.
  must("call move.PushButtonBack");
  advanceTo(1.98);
  EXPECT_EQ(wall(), 34);
  advanceTo(2.01);
  EXPECT_EQ(wall(), 71);
  expectTimeline({{4.0, "EleOp"}, {4.0, "EleD"}, {4.0, "White", false}});
  EXPECT_EQ(happenings(t0),
            (std::vector<std::pair<std::string, double>>{
                {"se33", 0}, {"save doesHaveTakoOn", 0}, {"se", 1.0}, {"se41", 4.0}}));
}

// Putting the clownfish back before they have left hides them at once; the empty beaker still
// shows at 1 s and stays until they are put back again.
TEST_F(ToolsChain, TheClownfishPutBackEarlyLeaveTheEmptyBeakerShowing) {
  const double t0 = press("PushButtonKumaUp");
  EXPECT_TRUE(shownSelf("KumaUp"));
  EXPECT_TRUE(shownSelf("White"));
  advanceTo(0.5);
  // Comes before the 1 s step and does not cancel it, so KumaE still appears on time and the white
  // cover still goes.
  must("call Item.PushButtonKumaModo");
  EXPECT_FALSE(shownSelf("KumaUp"));
  expectTimeline({{1.0, "KumaE"}, {1.0, "White", false}});
  advanceTo(5.0);
  EXPECT_TRUE(shownSelf("KumaE"));
  // The same button now hides the beaker, because this time KumaE is already shown. The list below
  // holds only the sound of the first press, so putting them back is silent both times.
  must("call Item.PushButtonKumaModo");
  EXPECT_FALSE(shownSelf("KumaE"));
  EXPECT_EQ(happenings(t0), (std::vector<std::pair<std::string, double>>{{"se34", 0}}));
  EXPECT_EQ(value("Item.i"), 1);
}

TEST_F(ToolsChain, TheScrewdriverOpensTheClockAndTheWaterDropOnlySounds) {
  obtainAndSelect("Driver");
  const double t0 = press("PushButtonDriverOn");
  EXPECT_EQ(value("Item.i"), 0);
  EXPECT_TRUE(shownSelf("DriverOn"));
  EXPECT_FALSE(shownSelf("DriverI"));
  EXPECT_TRUE(flag("doesHaveDriverOn"));
  EXPECT_EQ(happenings(t0), (std::vector<std::pair<std::string, double>>{
                                {"se36", 0}, {"save doesHaveDriverOn", 0}}));
  // A second press() drains the events and restarts the clock, so the water drop is judged apart
  // from the screwdriver. It leaves Item.i at 1, whereas using the screwdriver brought it to 0.
  const double t1 = press("PushButtonSuiteki");
  EXPECT_EQ(happenings(t1), (std::vector<std::pair<std::string, double>>{{"se40", 0}}));
  EXPECT_EQ(value("Item.i"), 1);
}

}  // namespace
}  // namespace sea::test
