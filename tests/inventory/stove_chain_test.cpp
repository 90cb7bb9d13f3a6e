/*
 * Follows the items used around the stove: firewood and matches, the pot freed with the nippers,
 * and the kettle that is filled, boiled and poured. Each test obtains and selects an item, presses
 * its use and checks the objects, flags, sounds and saved keys that result. Delayed steps are
 * checked just before and just after their time by advancing the game clock in small parts. Both
 * saves() and sounds() use up the queued events, so the order in which they are called decides
 * what each one sees.
 */
#include "support/item_fixture.h"

namespace sea::test {
namespace {

class StoveChain : public ItemFixture {
 protected:
  // Sounds queued along with the saves are lost in this call. A test that needs both has to walk
  // events() itself, as the one with the matches does.
  std::vector<std::string> saves() {
    std::vector<std::string> keys;
    for (const auto& e : events()) {
      if (e["type"] == "save") keys.push_back(e["key"]);
    }
    return keys;
  }
};

TEST_F(StoveChain, AUseWithoutItsItemSelectedChangesNothing) {
  // Maki is owned but not selected, which is the nearest a use can come to working without being
  // allowed to.
  must("call Item.PushButtonMakiGet");
  must("call Item.ShowRewardResult");
  events();
  for (const char* use :
       {"PushButtonMakiOn", "PushButtonMatchOn", "PushButtonNabeKan", "PushButtonNabeKOn",
        "PushButtonYakanOn", "PushButtonYakanWOn", "PushButtonYakanYOn"}) {
    must(std::string("call Item.") + use);
  }
  EXPECT_TRUE(events().empty());
  EXPECT_EQ(value("Item.i"), 1);
  EXPECT_TRUE(shownSelf("MakiI"));
  EXPECT_FALSE(shownSelf("MakiOn"));
}

TEST_F(StoveChain, FirewoodGoesInAndTheMatchesStaySelectedForAnotherLight) {
  obtainAndSelect("Maki");
  must("call Item.PushButtonMakiOn");
  EXPECT_FALSE(shownSelf("MakiI"));
  EXPECT_FALSE(flag("doesHaveMakiS"));
  EXPECT_TRUE(flag("doesHaveMaki"));
  EXPECT_TRUE(shownSelf("MakiOn"));
  EXPECT_TRUE(shownSelf("MakiOnFront"));
  obtainAndSelect("Match");
  events();
  // The second press must give the same result as the first, because lighting leaves the matches
  // selected and in the bar. It repeats the sound and saves the same key again.
  for (int press = 0; press < 2; ++press) {
    must("call Item.ShowRewardResult");
    must("call Item.PushButtonMatchOn");
    EXPECT_EQ(value("Item.i"), 0);
    EXPECT_TRUE(flag("doesHaveMatchS"));
    EXPECT_TRUE(shownSelf("MatchI"));
    std::vector<std::string> slots, keys;
    for (const auto& e : events()) {
      if (e["type"] == "sound") slots.push_back(e["slot"]);
      if (e["type"] == "save") keys.push_back(e["key"]);
    }
    EXPECT_EQ(slots, std::vector<std::string>{"se8"});
    EXPECT_EQ(keys, std::vector<std::string>{"doesHaveMatchOn"});
  }
  for (const char* o : {"StobUpB", "MatchOn", "MatchOnFront", "MatchStob"})
    EXPECT_TRUE(shownSelf(o)) << o;
}

TEST_F(StoveChain, TheNippersFreeThePotAndTheWrestlerEatsIt) {
  must("call Item.PushButtonNabeGet");
  // Only the nippers are selected; the pot just has to be owned. The use takes both out of the bar
  // and puts NabeK in, unselected, so NabeK needs its own select press before it can be used.
  obtainAndSelect("Nipa");
  events();
  must("call Item.PushButtonNabeKan");
  for (const char* gone : {"NipaI", "NipaS", "NipaDis", "NabeI", "NabeS", "NabeDis"})
    EXPECT_FALSE(shownSelf(gone)) << gone;
  EXPECT_TRUE(shownSelf("NabeKI"));
  EXPECT_TRUE(shownSelf("NabeKDis"));
  EXPECT_FALSE(flag("doesHaveNabeKS"));
  // This also drains what PushButtonNabeKan queued, so the saves() further down sees only the
  // presses after it.
  EXPECT_EQ(sounds(), std::vector<std::string>{"se"});

  must("call Item.PushButtonNabeKS");
  must("call Item.PushButtonNabeKOn");
  EXPECT_TRUE(shownSelf("NabeOn"));
  EXPECT_TRUE(shownSelf("NabeFront"));
  EXPECT_TRUE(visible("Item.White"));
  EXPECT_EQ(saves(), std::vector<std::string>{"doesHaveNabeKOn"});
  // Brackets the 2 s step: nothing at 1.99 s, and at 2.01 s the water is shown and the cover is
  // gone.
  must("advance 1.99");
  EXPECT_FALSE(shownSelf("WaterOn"));
  must("advance 0.02");
  EXPECT_TRUE(shownSelf("WaterOn"));
  EXPECT_FALSE(visible("Item.White"));
}

// Counted from the first press, the second comes at 0.5 s, the reaction is still shown at 0.99 s
// and gone at 1.01 s. The second press neither prolongs it nor brings it back by 1.51 s.
TEST_F(StoveChain, TheHungryReactionEndsOneSecondAfterTheFirstPress) {
  must("advance 0.5");
  must("call Item.PushButtonHungry");
  EXPECT_TRUE(shownSelf("HungryS"));
  must("advance 0.5");
  must("call Item.PushButtonHungry");
  must("advance 0.49");
  EXPECT_TRUE(shownSelf("HungryS"));
  must("advance 0.02");
  EXPECT_FALSE(shownSelf("HungryS"));
  must("advance 0.5");
  EXPECT_FALSE(shownSelf("HungryS"));
  EXPECT_TRUE(sounds().empty());
}

TEST_F(StoveChain, OpenersRepeatTheirSound) {
  // A second press sounds again and leaves the objects open, so these buttons do not toggle.
  for (int press = 0; press < 2; ++press) {
    must("call Item.PushButtonTapeOp");
    must("call Item.PushButtonStoOp");
    must("call Item.PushButtonKyuOp");
  }
  EXPECT_EQ(sounds(), (std::vector<std::string>{"se4", "se6", "se11", "se4", "se6", "se11"}));
  EXPECT_TRUE(shownSelf("TapeOp"));
  EXPECT_TRUE(shownSelf("StoOp"));
  EXPECT_TRUE(shownSelf("KyuOp"));
}

TEST_F(StoveChain, TheKettleIsFilledBoiledAndPouredOnItsTimeline) {
  obtainAndSelect("Yakan");
  events();
  must("call Item.PushButtonYakanOn");
  EXPECT_TRUE(shownSelf("YakanWI"));
  EXPECT_TRUE(shownSelf("YakanWDis"));
  EXPECT_FALSE(shownSelf("YakanI"));
  EXPECT_TRUE(flag("doesHaveYakanW"));
  EXPECT_FALSE(flag("doesHaveYakanWS"));
  // The filled kettle has no key of its own; what is saved is the use that produced it.
  EXPECT_EQ(saves(), std::vector<std::string>{"doesHaveYakanOn"});

  // A replaced item comes in unselected, so each stage of the kettle has to be selected before its
  // use works.
  must("call Item.PushButtonYakanWS");
  must("call Item.PushButtonYakanWOn");
  EXPECT_EQ(saves(), std::vector<std::string>{"doesHaveYakanWOn"});
  EXPECT_TRUE(shownSelf("YakanWOn"));
  EXPECT_TRUE(visible("Item.White"));
  // Times add up from the press: 1.99 and 2.01 s around Black, 3.09 and 3.11 s around YakanE, 4.99
  // and 5.01 s around the boiled kettle.
  must("advance 1.99");
  EXPECT_FALSE(shownSelf("Black"));
  must("advance 0.02");
  EXPECT_TRUE(shownSelf("Black"));
  must("advance 1.08");  // 3.09 s
  EXPECT_FALSE(shownSelf("YakanE"));
  must("advance 0.02");
  EXPECT_TRUE(shownSelf("YakanE"));
  EXPECT_FALSE(shownSelf("YakanWOn"));
  must("advance 1.88");  // 4.99 s
  EXPECT_FALSE(shownSelf("YakanYI"));
  EXPECT_TRUE(visible("Item.White"));
  // Clears the sounds of the earlier steps, so the one found below belongs to the step at 5 s.
  events();
  must("advance 0.02");
  EXPECT_TRUE(shownSelf("YakanYI"));
  EXPECT_TRUE(shownSelf("YakanYDis"));
  EXPECT_FALSE(shownSelf("White"));
  EXPECT_FALSE(shownSelf("Black"));
  EXPECT_TRUE(flag("doesHaveYakanY"));
  EXPECT_EQ(sounds(), std::vector<std::string>{"se"});

  must("call Item.PushButtonYakanYS");
  events();
  must("call Item.PushButtonYakanYOn");
  EXPECT_TRUE(shownSelf("TyaQ"));
  EXPECT_FALSE(shownSelf("TyaQF"));
  EXPECT_TRUE(shownSelf("OtyaKan"));
  EXPECT_TRUE(shownSelf("YakanYOn"));
  // The pouring has two steps, checked at 2.01 s and 4.01 s after the press.
  must("advance 2.01");
  EXPECT_TRUE(shownSelf("OtyaOn"));
  EXPECT_FALSE(shownSelf("OtyaQOp"));
  must("advance 2.0");
  EXPECT_TRUE(shownSelf("OtyaQOp"));
  EXPECT_FALSE(shownSelf("White"));
  // Gathers the game times of the se12 sounds. Their distance is compared rather than their
  // absolute times, so the time spent on the earlier stages does not matter.
  std::vector<double> pours;
  for (const auto& e : events()) {
    if (e["type"] == "sound" && e["slot"] == "se12") pours.push_back(e["time"]);
  }
  // Has to stop the test on a wrong count, because the next line reads both entries.
  ASSERT_EQ(pours.size(), 2u);
  EXPECT_NEAR(pours[1] - pours[0], 2.0, 1e-6);
}

}  // namespace
}  // namespace sea::test
