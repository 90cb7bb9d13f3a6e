/*
 * Follows three chains of item uses: the balloon that is patched, inflated and sent to the rescue,
 * the switch that needs no item, and the dart. A use acts at the press and then runs a timed
 * sequence, so a test notes the clock, presses, and hands a list of steps to expectTimeline, which
 * samples the objects around each step and returns the sounds and saves. Those are compared
 * afterwards, together with the flags. Since events() empties the record, settle() has to come
 * before the press, never between the press and expectTimeline.
 */
#include <utility>

#include "support/item_fixture.h"
#include "support/memory_store.h"

namespace sea::test {
namespace {

// The whale balloon, jellyfish switch and dart uses, called as their buttons call them, with
// the timeline of each sequence read off the driver's clock.
class BalloonChain : public ItemFixture {
 protected:
  // What a sequence shows and hides at one moment, in seconds from the press.
  struct Step {
    // Steps are listed in ascending order, because the clock only moves forward.
    double at;
    std::vector<std::string> shows, hides;
  };

  // Unlocks the hint and forgets what happened so far, so a press's own effects stand alone.
  void settle() {
    // Puts Item.i at 1, so that a use which takes effect can be seen setting it to 0. Its own
    // events are dropped by the call that follows.
    call("ShowRewardResult");
    events();
  }
  // Advancing by 0 only reads the clock.
  double now() { return must("advance 0")["time"].get<double>(); }
  // Ends with the patched balloon owned but not selected, the tape used up and Item.i at 0.
  void patchBalloon() {
    call("PushButtonKuziGet");
    obtainAndSelect("Tape");
    call("PushButtonKuziraTape");
  }
  // The inflation ends three seconds after the press, so 3.1 leaves it complete and its covers
  // gone. The inflated balloon is still not selected.
  void inflateBalloon() {
    patchBalloon();
    obtainAndSelect("Kuu");
    call("PushButtonKuziraKuu");
    must("advance 3.1");
  }

  // What a sequence played and saved, each sound with its time from the press.
  struct Record {
    std::vector<std::pair<std::string, double>> sounds;
    std::vector<std::string> saves;
  };

  // Checks each step's objects just before and just after its moment, the press being at
  // `pressed`; returns what was played and saved from the press on.
  Record expectTimeline(double pressed, const std::vector<Step>& steps) {
    Record record;
    // Called before and after the steps. Each call takes only what is new, so nothing is counted
    // twice, and event times are turned from clock times into seconds from the press.
    auto collect = [&] {
      for (const auto& e : events()) {
        if (e["type"] == "sound")
          record.sounds.emplace_back(e["slot"], e["time"].get<double>() - pressed);
        if (e["type"] == "save") record.saves.push_back(e["key"]);
      }
    };
    // Picks up what the press itself did, such as its sound at 0.
    collect();
    for (const Step& s : steps) {
      // A step at 3.0 is sampled at 2.98, where nothing may have changed yet, and at 3.01, where
      // all of it must have.
      for (double at : {s.at - 0.02, s.at + 0.01}) {
        // Worked out from the clock and not from the previous step, so the sequence may already be
        // under way: called 1.0 s after the press, the first move towards 2.98 is 1.98.
        must("advance " + std::to_string(at - (now() - pressed)));
        // One condition serves both samples: shown objects must match it and hidden ones must be
        // its opposite.
        const bool after = at > s.at;
        for (const auto& o : s.shows)
          EXPECT_EQ(shownSelf(o), after) << o << " at " << at << " s";
        for (const auto& o : s.hides)
          EXPECT_EQ(shownSelf(o), !after) << o << " at " << at << " s";
      }
    }
    collect();
    return record;
  }
  static void expectSounds(const Record& got,
                           const std::vector<std::pair<std::string, double>>& expected) {
    // Guards the indexing below. A fatal check leaves only this helper, so the calling test goes
    // on with its remaining checks.
    ASSERT_EQ(got.sounds.size(), expected.size());
    for (std::size_t n = 0; n < expected.size(); ++n) {
      EXPECT_EQ(got.sounds[n].first, expected[n].first) << "sound " << n;
      // Times are sums of advances, hence a millisecond of tolerance.
      EXPECT_NEAR(got.sounds[n].second, expected[n].second, 1e-3) << expected[n].first;
    }
  }
};

TEST_F(BalloonChain, AUseWithoutItsItemSelectedChangesNothingButTheTapeAndPumpNotices) {
  // The four items are owned, so the selection is the one condition that is missing.
  for (const char* stem : {"Kuzi", "Tape", "Kuu", "Datu"})
    call(std::string("PushButton") + stem + "Get");
  call("PushButtonMatchGet");
  call("PushButtonMatchS");  // every other item deselected
  settle();
  const struct {
    const char* use;
    const char* notice;  // null: the press shows nothing at all
  } cases[] = {
      {"PushButtonKuziraTape", "KuziKaku"},
      {"PushButtonKuziraKuu", "KuziGKaku"},
      {"PushButtonKuziHOn", nullptr},
      {"PushButtonDatuOn", nullptr},
  };
  for (const auto& c : cases) {
    call(c.use);
    if (c.notice) {
      EXPECT_TRUE(shownSelf(c.notice)) << c.use;
    }
    // Empties the record as well, so each case is judged by its own press.
    EXPECT_TRUE(events().empty()) << c.use << ": no sound, no save";
    EXPECT_EQ(value("Item.i"), 1) << c.use;
  }
  // Longer than the longest sequence here, the nine seconds of the rescue, so a step scheduled by
  // one of the presses would have come out by now.
  must("advance 10");
  EXPECT_TRUE(events().empty());
  for (const char* kept : {"KuziI", "TapeI", "KuuI", "DatuI", "HariQF"})
    EXPECT_TRUE(shownSelf(kept)) << kept;
  for (const char* untouched :
       {"KuziGI", "KuziHI", "White", "Black", "MarutaE", "KuziHOn", "DatuOn", "HariQ"})
    EXPECT_FALSE(shownSelf(untouched)) << untouched;
  for (const char* owned : {"doesHaveKuzi", "doesHaveTape", "doesHaveKuu", "doesHaveDatu"})
    EXPECT_TRUE(flag(owned)) << owned;
  for (const char* made : {"doesHaveKuziG", "doesHaveKuziH", "doesHaveKuziHOn", "doesHaveDatuOn"})
    EXPECT_FALSE(flag(made)) << made;
}

TEST_F(BalloonChain, TheNoticesAndThePositionPanelOpenAndCloseWithoutASound) {
  // Without an item selected, these two uses only open their notices.
  call("PushButtonKuziraTape");
  call("PushButtonKuziraKuu");
  call("PushButtonKuraIti");
  // A second press leaves the panel open; the button is not a toggle.
  call("PushButtonKuraIti");
  EXPECT_TRUE(shownSelf("KuraIti"));
  // Each close button hides its own notice, and the other one has to stay.
  call("PushButtonKuziKakuF");
  EXPECT_FALSE(shownSelf("KuziKaku"));
  EXPECT_TRUE(shownSelf("KuziGKaku"));
  call("PushButtonKuziGKakuF");
  EXPECT_FALSE(shownSelf("KuziGKaku"));
  call("PushButtonKuraItiF");
  EXPECT_FALSE(shownSelf("KuraIti"));
  EXPECT_TRUE(sounds().empty());
}

TEST_F(BalloonChain, TheTapePatchesTheTornBalloonThoughTheBalloonIsNotSelected) {
  call("PushButtonKuziGet");
  call("PushButtonKuziS");
  obtainAndSelect("Tape");
  // Selecting the tape has taken the selection from the balloon, so the use below finds the tape
  // alone selected.
  EXPECT_FALSE(flag("doesHaveKuziS"));
  settle();
  call("PushButtonKuziraTape");
  // The use took effect, so the hint is locked again.
  EXPECT_EQ(value("Item.i"), 0);
  for (const char* gone : {"TapeI", "TapeS", "TapeDis", "KuziI", "KuziS", "KuziDis", "KuziKaku"})
    EXPECT_FALSE(shownSelf(gone)) << gone;
  EXPECT_TRUE(shownSelf("KuziGI"));
  EXPECT_TRUE(shownSelf("KuziGDis"));
  EXPECT_FALSE(flag("doesHaveTapeS"));
  // A used item loses its icon and its selection but stays owned. The flags record what was ever
  // obtained, not what is still at hand.
  EXPECT_TRUE(flag("doesHaveTape"));
  EXPECT_TRUE(flag("doesHaveKuzi"));
  EXPECT_TRUE(flag("doesHaveKuziG"));
  // The patched balloon appears in the inventory unselected, so it has to be selected before it
  // can be used.
  EXPECT_FALSE(flag("doesHaveKuziGS"));
  std::vector<std::string> slots, keys;
  for (const auto& e : events()) {
    if (e["type"] == "sound") slots.push_back(e["slot"]);
    if (e["type"] == "save") keys.push_back(e["key"]);
  }
  EXPECT_EQ(slots, std::vector<std::string>{"se"});
  // Only the new item is saved; using up the other two writes nothing.
  EXPECT_EQ(keys, std::vector<std::string>{"doesHaveKuziG"});
}

TEST_F(BalloonChain, ThePumpInflatesTheBalloonThreeSecondsAfterThePressItsKeySavedAtOnce) {
  patchBalloon();
  call("PushButtonKuuGet");
  // Selected first, to show that the pump takes the selection over and works all the same.
  call("PushButtonKuziGS");
  call("PushButtonKuuS");
  EXPECT_FALSE(flag("doesHaveKuziGS"));
  settle();
  const double pressed = now();
  call("PushButtonKuziraKuu");
  EXPECT_EQ(value("Item.i"), 0);
  EXPECT_TRUE(shownSelf("Black"));
  EXPECT_TRUE(shownSelf("White"));
  // The key is in the store from the press on, while the flag in memory waits for the end of the
  // inflation. A game closed in between therefore loses nothing.
  EXPECT_EQ(store.values.count("doesHaveKuziH"), 1u);
  EXPECT_FALSE(flag("doesHaveKuziH"));
  const auto record = expectTimeline(
      pressed, {{3.0,
                 {"KuziHI", "KuziHDis"},
                 {"KuuI", "KuuS", "KuuDis", "KuziGI", "KuziGDis", "White", "Black"}}});
  expectSounds(record, {{"se16", 0.0}, {"se", 3.0}});
  EXPECT_EQ(record.saves, std::vector<std::string>{"doesHaveKuziH"});
  // The last step has now set the flag that was still false at the press.
  EXPECT_TRUE(flag("doesHaveKuziH"));
  EXPECT_FALSE(flag("doesHaveKuuS"));
  EXPECT_FALSE(flag("doesHaveKuziHS"));
  EXPECT_TRUE(flag("doesHaveKuu"));
  EXPECT_TRUE(flag("doesHaveKuziG"));
}

TEST_F(BalloonChain, AGameClosedDuringTheInflationContinuesWithTheInflatedBalloon) {
  patchBalloon();
  obtainAndSelect("Kuu");
  call("PushButtonKuziraKuu");
  // Half of the three seconds, so the last step has not run when the game restarts.
  must("advance 1.5");
  must("restart");
  continueGame();
  // Comes from the key saved at the press, as the restart came before the step that sets the flag.
  EXPECT_TRUE(flag("doesHaveKuziH"));
  EXPECT_TRUE(shownSelf("KuziHI"));
  EXPECT_FALSE(shownSelf("KuziGI"));
  EXPECT_FALSE(shownSelf("KuuI"));
  EXPECT_FALSE(shownSelf("TapeI"));
  EXPECT_FALSE(shownSelf("Black"));
  // The closed game's last step was 1.5 s away, so 3 s would be enough for it to play its sound.
  must("advance 3");
  EXPECT_TRUE(sounds().empty()) << "no step of the closed game runs after the continue";
}

// The covers keep a second press from the pump's control; called directly, the second press
// passes the guard again, as the pump is still selected until the inflation ends.
TEST_F(BalloonChain, ASecondPumpPressWithinTheThreeSecondsRepeatsThePressAndItsLastStep) {
  patchBalloon();
  obtainAndSelect("Kuu");
  settle();
  const double pressed = now();
  call("PushButtonKuziraKuu");
  // One second into the first inflation, so the second one ends at 4.0 on the same scale.
  must("advance 1.0");
  call("PushButtonKuziraKuu");
  EXPECT_EQ(value("Item.i"), 0);
  // The step at 4.0 checks no object, but it moves the clock to 4.01, without which the second
  // ending's sound would be missing from the record.
  const auto record = expectTimeline(pressed, {
                                                  {3.0, {"KuziHI"}, {"White", "Black", "KuuI"}},
                                                  // The second inflation's end shows nothing new.
                                                  {4.0, {}, {}},
                                              });
  expectSounds(record, {{"se16", 0.0}, {"se16", 1.0}, {"se", 3.0}, {"se", 4.0}});
  // The key is saved once for each press.
  EXPECT_EQ(record.saves, (std::vector<std::string>{"doesHaveKuziH", "doesHaveKuziH"}));
  EXPECT_FALSE(shownSelf("White"));
  EXPECT_FALSE(shownSelf("Black"));
  EXPECT_TRUE(shownSelf("KuziHI"));
  EXPECT_FALSE(shownSelf("KuziGI"));
}

TEST_F(BalloonChain, TheRescueTakesNineSecondsAndOpensTheWayInTheMansionRoomAtThePress) {
  inflateBalloon();
  // Needed because the inflation leaves the new balloon unselected.
  call("PushButtonKuziHS");
  settle();
  const double pressed = now();
  call("PushButtonKuziHOn");
  EXPECT_EQ(value("Item.i"), 0);
  // The way in, MRoomOp, shows from the press on and doesn't wait for the nine seconds.
  for (const char* o : {"MarutaE", "MRoomOp", "KuziHOn", "White"})
    EXPECT_TRUE(shownSelf(o)) << o;
  for (const char* gone : {"KuziHI", "KuziHS", "KuziHDis"})
    EXPECT_FALSE(shownSelf(gone)) << gone;
  EXPECT_FALSE(flag("doesHaveKuziHS"));
  // Set at the press, unlike the flag of the inflated balloon, which waits for the last step.
  EXPECT_TRUE(flag("doesHaveKuziHOn"));
  const auto record = expectTimeline(pressed, {
                                                  {2.0, {"YadoOri"}, {}},
                                                  {4.0, {"MarutaYado"}, {}},
                                                  {6.0, {"Black"}, {}},
                                                  {7.1, {"KuziHKumo"}, {}},
                                                  {9.0, {}, {"White", "Black"}},
                                              });
  expectSounds(record, {{"se17", 0.0}, {"se18", 2.0}, {"se17", 4.0}, {"se19", 7.1}});
  EXPECT_EQ(record.saves, std::vector<std::string>{"doesHaveKuziHOn"});
  // Only the covers go at the end; what the rescue brought in remains.
  for (const char* stays : {"KuziHOn", "YadoOri", "MarutaYado", "KuziHKumo", "MarutaE"})
    EXPECT_TRUE(shownSelf(stays)) << stays;
}

TEST_F(BalloonChain, TheSwitchNeedsNoItemLeavesTheHintUnlockedAndReplaysOnEveryPress) {
  // Once is enough for both rounds, since the switch leaves Item.i at 1.
  settle();
  for (int press = 0; press < 2; ++press) {
    const double pressed = now();
    call("PushButtonKuraSwitch");
    for (const char* o : {"KuraQ", "SwitchB", "KuraBOn", "White"})
      EXPECT_TRUE(shownSelf(o)) << o << ", press " << press;
    EXPECT_FALSE(shownSelf("KuraQF"));
    EXPECT_FALSE(shownSelf("KuraBE"));
    EXPECT_TRUE(flag("doesHaveSwitch"));
    EXPECT_EQ(value("Item.i"), 1);
    // Works for the second press too, because the step at 6.6 hides KuraSei and KuraKae again;
    // otherwise they would already show ahead of their steps.
    const auto record = expectTimeline(pressed, {
                                                    {1.5, {"KuraSei"}, {}},
                                                    {3.5, {"KuraKae"}, {}},
                                                    {5.5, {"Black"}, {}},
                                                    {6.6, {}, {"KuraKae", "KuraSei"}},
                                                    {8.5, {}, {"Black", "White"}},
                                                });
    expectSounds(record, {{"se20", 0.0}, {"se17", 1.5}, {"se17", 3.5}});
    EXPECT_EQ(record.saves, std::vector<std::string>{"doesHaveSwitch"});
    EXPECT_EQ(value("Item.i"), 1);
    // Room for a late step of this round. Its sound would land in the next round's record and fail
    // the comparison there.
    must("advance 1");
  }
}

TEST_F(BalloonChain, TheDartMakesThePorcupinefishDrawerUsableAtTheHitTwoSecondsBeforeThePop) {
  obtainAndSelect("Datu");
  settle();
  const double pressed = now();
  call("PushButtonDatuOn");
  EXPECT_EQ(value("Item.i"), 0);
  // HariQ takes the place of HariQF at the press, so the drawer can be used while the rest of the
  // sequence still runs.
  EXPECT_TRUE(shownSelf("HariQ"));
  EXPECT_FALSE(shownSelf("HariQF"));
  for (const char* gone : {"DatuI", "DatuS", "DatuDis"})
    EXPECT_FALSE(shownSelf(gone)) << gone;
  for (const char* hit : {"DatuOn", "HariHiki", "RightKan", "White"})
    EXPECT_TRUE(shownSelf(hit)) << hit;
  EXPECT_FALSE(flag("doesHaveDatuS"));
  EXPECT_TRUE(flag("doesHaveDatuOn"));
  // The two seconds cover only the pop and the removal of White.
  const auto record = expectTimeline(pressed, {{2.0, {"HariOn"}, {"White"}}});
  expectSounds(record, {{"se21", 0.0}, {"se22", 2.0}});
  EXPECT_EQ(record.saves, std::vector<std::string>{"doesHaveDatuOn"});
  EXPECT_TRUE(shownSelf("DatuOn"));
}

}  // namespace
}  // namespace sea::test
