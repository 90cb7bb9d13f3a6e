#include "flow/item.h"

#include <thread>

#include "flow/progress_keys.h"
#include "support/game_fixture.h"

namespace sea::test {
namespace {

class ItemTest : public GameFixture {
 protected:
  Item& item() { return static_cast<Item&>(*runtime().controller("Item")->controller); }
};

TEST_F(ItemTest, StartRegistersTheListenerThenInitialisesThenRequestsTheRewardedAd) {
  adCalls.clear();
  must("restart");
  const AdCalls expected = {"secondary removeListener", "secondary addListener",
                            "secondary initialize sea-escape-game", "primary rewarded.create",
                            "primary rewarded.load"};
  EXPECT_EQ(adCalls, expected);
  EXPECT_EQ(secondaryAds.listeners.size(), 1u);
}

TEST_F(ItemTest, ARewardIsActedOnOnceInTheNextFrameHoweverOftenItIsReported) {
  Item& it = item();
  it.HintA->show();
  it.isRewarded = true;
  it.isRewarded = true;
  EXPECT_EQ(value("Item.i"), 0);
  EXPECT_FALSE(visible("Item.Hint"));
  must("advance 0.017");
  EXPECT_EQ(value("Item.i"), 1);
  EXPECT_TRUE(visible("Item.Hint"));
  EXPECT_FALSE(visible("Item.HintA"));
  EXPECT_FALSE(value("Item.isRewarded").get<bool>());

  // Reported from another thread, between two frames.
  it.Hint->hide();
  it.i = 0;
  std::thread([&it] { it.isRewarded = true; }).join();
  must("advance 0.017");
  EXPECT_EQ(value("Item.i"), 1);
  it.Hint->hide();
  must("advance 0.1");
  EXPECT_FALSE(visible("Item.Hint"));
}

TEST_F(ItemTest, EachLoadCopiesItsKeyAndLeavesAbsentKeysAlone) {
  for (const ProgressKey& k : kProgressKeys) {
    must("call Item." + loadOperationName(k.key));
    EXPECT_FALSE(value("Item." + std::string(k.key)).get<bool>()) << k.key;
  }
  for (const ProgressKey& k : kProgressKeys) {
    store.values.clear();
    store.values[std::string(k.key)] = true;
    must("call Item." + loadOperationName(k.key));
    for (const ProgressKey& other : kProgressKeys) {
      EXPECT_EQ(value("Item." + std::string(other.key)).get<bool>(), other.key == k.key)
          << "after " << loadOperationName(k.key) << ": " << other.key;
    }
    item().*k.flag = false;
  }
}

TEST_F(ItemTest, TheKeyTablesAgree) {
  std::set<std::string_view> loaded, reset(kResetKeys.begin(), kResetKeys.end());
  for (const ProgressKey& k : kProgressKeys)
    loaded.insert(k.key);
  EXPECT_EQ(loaded.size(), 43u);
  EXPECT_EQ(reset.size(), 42u);
  loaded.erase("doesHaveSaisyo");
  EXPECT_EQ(loaded, reset);
}

TEST_F(ItemTest, TheResetDeletesEveryKeyButTheNewGameMarkerAndTouchesNothingElse) {
  for (const ProgressKey& k : kProgressKeys)
    store.values[std::string(k.key)] = true;
  item().doesHaveTape = true;
  must("call Item.PushButtonSaku");
  EXPECT_EQ(store.values, (std::map<std::string, bool>{{"doesHaveSaisyo", true}}));
  EXPECT_TRUE(item().doesHaveTape);
  std::vector<std::string> deleted;
  for (const auto& e : events()) {
    if (e["type"] == "delete") deleted.push_back(e["key"]);
  }
  EXPECT_EQ(deleted, std::vector<std::string>(kResetKeys.begin(), kResetKeys.end()));
  must("call Item.PushButtonSaku");  // on an empty store: nothing to delete, no error
  EXPECT_EQ(store.values.size(), 1u);
}

}  // namespace
}  // namespace sea::test
