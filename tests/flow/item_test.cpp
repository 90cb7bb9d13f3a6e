/*
 * Checks the Item controller with fake advertisements and a store in memory: the order of its
 * advertising calls at start, the handing over of a reward to the next frame, and the loading and
 * deleting of saved progress. The key lists are written out here a second time and compared with
 * the program's tables, so a key added, dropped or moved there must be changed here too.
 */
#include "flow/item.h"

#include <thread>

#include "flow/progress_keys.h"
#include "host/scene_object.h"
#include "runtime/runtime.h"
#include "runtime/scene.h"
#include "support/fake_ads.h"
#include "support/game_fixture.h"
#include "support/memory_store.h"
#include "support/set_flag.h"

namespace sea::test {
namespace {

class ItemTest : public GameFixture {
 protected:
  // The cast is unchecked: it relies on the scene having a controller named Item whose type is
  // Item.
  Item& item() { return static_cast<Item&>(*runtime().controller("Item")->controller); }
};

TEST_F(ItemTest, StartRegistersTheListenerThenInitialisesThenRequestsTheRewardedAd) {
  // Drops the calls made before the restart, so the list compared below holds one start.
  adCalls.clear();
  must("restart");
  const AdCalls expected = {"secondary removeListener", "secondary addListener",
                            "secondary initialize sea-escape-game", "primary rewarded.create",
                            "primary rewarded.load"};
  EXPECT_EQ(adCalls, expected);
  // Removing the listener before adding it keeps a repeated start from registering it twice.
  EXPECT_EQ(secondaryAds.listeners.size(), 1u);
}

TEST_F(ItemTest, ARewardIsActedOnOnceInTheNextFrameHoweverOftenItIsReported) {
  Item& it = item();
  it.hints.HintA->show();
  it.rewardedAd.isRewarded = true;
  // A second report before the frame sets the same flag again, so it must unlock one hint, not
  // two.
  it.rewardedAd.isRewarded = true;
  EXPECT_EQ(value("Item.i"), 0);
  EXPECT_FALSE(visible("Item.Hint"));
  must("advance 0.017");
  EXPECT_EQ(value("Item.i"), 1);
  EXPECT_TRUE(visible("Item.Hint"));
  EXPECT_FALSE(visible("Item.HintA"));
  EXPECT_FALSE(value("Item.isRewarded").get<bool>());

  // Reported from another thread, between two frames.
  it.hints.Hint->hide();
  // Item.i and the panel are put back first, so both must change again for the second report to
  // count.
  it.hintLock.unlocked = 0;
  // Joining before the advance guarantees that the write is complete when the frame reads the
  // flag.
  std::thread([&it] { it.rewardedAd.isRewarded = true; }).join();
  must("advance 0.017");
  EXPECT_EQ(value("Item.i"), 1);
  it.hints.Hint->hide();
  // Runs on without a new report: had the flag not been cleared, the hint would open again.
  must("advance 0.1");
  EXPECT_FALSE(visible("Item.Hint"));
}

// Every saved key, in the order of the loads.
const std::vector<std::string> kKeys = {
    "doesHaveConSta", "doesHaveSaisyo",  "doesHaveTape",     "doesHaveMaki",     "doesHaveMatch",
    "doesHaveNipa",   "doesHaveNabe",    "doesHaveYakan",    "doesHaveMakiOn",   "doesHaveMatchOn",
    "doesHaveNabeK",  "doesHaveNabeKOn", "doesHaveYakanOn",  "doesHaveYakanWOn", "doesHaveYakanYOn",
    "doesHaveHasi",   "doesHaveHasiOn",  "doesHaveHarp",     "doesHavePenki",    "doesHavePenkiOn",
    "doesHaveTuri",   "doesHaveTuriOn",  "doesHaveTuriFOn",  "doesHaveKuzi",     "doesHaveKuziG",
    "doesHaveAnkoOn", "doesHaveKuu",     "doesHaveDriver",   "doesHaveKuziH",    "doesHaveKuziHOn",
    "doesHaveSwitch", "doesHaveDatu",    "doesHaveDatuOn",   "doesHaveTon",      "doesHaveKen",
    "doesHaveKai",    "doesHaveKaiOn",   "doesHaveDen",      "doesHaveTai",      "doesHaveTaiOn",
    "doesHaveTako",   "doesHaveTakoOn",  "doesHaveDriverOn",
};

// The keys the reset deletes, in its order.
const std::vector<std::string> kResetOrder = {
    "doesHaveTape",     "doesHaveMaki",     "doesHaveMatch",    "doesHaveNipa",   "doesHaveNabe",
    "doesHaveYakan",    "doesHaveMakiOn",   "doesHaveMatchOn",  "doesHaveNabeK",  "doesHaveNabeKOn",
    "doesHaveYakanOn",  "doesHaveYakanWOn", "doesHaveYakanYOn", "doesHaveHasi",   "doesHaveHasiOn",
    "doesHaveHarp",     "doesHavePenki",    "doesHavePenkiOn",  "doesHaveTuri",   "doesHaveTuriOn",
    "doesHaveTuriFOn",  "doesHaveKuzi",     "doesHaveKuziG",    "doesHaveAnkoOn", "doesHaveKuu",
    "doesHaveDriver",   "doesHaveKuziH",    "doesHaveSwitch",   "doesHaveDatu",   "doesHaveDatuOn",
    "doesHaveKuziHOn",  "doesHaveTon",      "doesHaveKen",      "doesHaveKai",    "doesHaveKaiOn",
    "doesHaveDen",      "doesHaveTai",      "doesHaveTaiOn",    "doesHaveTako",   "doesHaveTakoOn",
    "doesHaveDriverOn", "doesHaveConSta",
};

// "doesHaveTape" -> "Item.LoadTape".
std::string loadOf(const std::string& key) {
  // Cuts by length alone, so each key passed in must begin with doesHave.
  return "Item.Load" + key.substr(std::string("doesHave").size());
}

TEST_F(ItemTest, EachLoadCopiesItsKeyAndLeavesAbsentKeysAlone) {
  for (const std::string& key : kKeys) {
    must("call " + loadOf(key));
    EXPECT_FALSE(value("Item." + key).get<bool>()) << key;
  }
  // With one key stored at a time, a load that read another key or set another flag is caught by
  // the comparison over all the flags.
  for (const std::string& key : kKeys) {
    store.values.clear();
    store.values[key] = true;
    must("call " + loadOf(key));
    for (const std::string& other : kKeys) {
      EXPECT_EQ(value("Item." + other).get<bool>(), other == key)
          << "after " << loadOf(key) << ": " << other;
    }
    // Loads leave a flag alone when its key is absent, so this one would stay true and fail the
    // next pass.
    setFlag(runtime(), "Item." + key, false);
  }
}

TEST_F(ItemTest, TheKeyTablesAgree) {
  std::vector<std::string_view> loaded, reset(kResetKeys.begin(), kResetKeys.end());
  for (const ProgressKey& k : kProgressKeys)
    loaded.push_back(k.key);
  EXPECT_EQ(loaded, std::vector<std::string_view>(kKeys.begin(), kKeys.end()));
  EXPECT_EQ(reset, std::vector<std::string_view>(kResetOrder.begin(), kResetOrder.end()));
  // Looks each flag up again: two rows sharing a flag under different keys would fail, since the
  // lookup gives one key for a flag.
  for (const ProgressKey& k : kProgressKeys)
    EXPECT_EQ(progressKey(k.flag), k.key);
}

TEST_F(ItemTest, TheResetDeletesEveryKeyButTheNewGameMarkerAndTouchesNothingElse) {
  for (const std::string& key : kKeys)
    store.values[key] = true;
  // Set in memory apart from the store, to show that the reset deletes saved keys but leaves the
  // running game's flags as they are.
  item().progress.doesHaveTape = true;
  must("call Item.PushButtonSaku");
  EXPECT_EQ(store.values, (std::map<std::string, bool>{{"doesHaveSaisyo", true}}));
  EXPECT_TRUE(item().progress.doesHaveTape);
  std::vector<std::string> deleted;
  for (const auto& e : events()) {
    if (e["type"] == "delete") deleted.push_back(e["key"]);
  }
  // The order is checked too: doesHaveConSta goes last although it is loaded first.
  EXPECT_EQ(deleted, kResetOrder);
  must("call Item.PushButtonSaku");  // on an empty store: nothing to delete, no error
  EXPECT_EQ(store.values.size(), 1u);
}

}  // namespace
}  // namespace sea::test
