/*
 * Exercises the simulated advertisement networks on a stage whose clock the tests move by running
 * frames. A load or a show leaves work with the stage, and the handlers hear of it in a later
 * frame; a reward is the exception, as it is reported inside the call that ends the advertisement.
 * A load takes 1 s here, so the frame times are chosen just before or just after that point. Both
 * networks share the one stage, which holds the full-screen panel, the banner counts and the time
 * of the next due work.
 */
#include "backends/services/simulated_ads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

namespace sea {
namespace {

// The simulated networks on a stage whose frames the test runs.
class SimulatedAds : public ::testing::Test {
 protected:
  // The stage is handed the journal here, so journal_ must stay declared before stage_: members
  // are built in the order of declaration. The journal's clock reads the stage in turn, so it is
  // set in the body, when both exist.
  explicit SimulatedAds(AdFill fill = {}) : stage_(fill, SimulationTiming{}, journal_) {
    journal_.enable();
    journal_.setClock([this] { return stage_.now(); });
  }
  void frameAt(double t) { stage_.tick(t); }
  std::vector<std::string> calls() {
    std::vector<std::string> out;
    for (const auto& e : journal_.take())
      out.push_back(e["call"].get<std::string>() +
                    (e.contains("detail") ? " " + e["detail"].get<std::string>() : ""));
    return out;
  }

  EventJournal journal_;
  AdStage stage_;
  SimulatedPrimaryAdNetwork primary_{stage_};
  SimulatedSecondaryAdNetwork secondary_{stage_};
  // Held by the fixture, so it is still there while work posted with it waits in the stage.
  AdStage::Life life_ = AdStage::newLife();
};

TEST_F(SimulatedAds, ALoadCompletesAfterItsDelayInAFrameOnTheGameThread) {
  auto ad = primary_.createRewardedAd("unit");
  int loaded = 0;
  RewardedAdHandlers h;
  h.loaded = [&] { ++loaded; };
  ad->subscribe(h);
  ad->load();
  // Loading began at 0 and is due at 1.0, so 0.99 is too early. The frame at 2.0 further down
  // shows that the handler runs once and not in each later frame.
  frameAt(0.99);
  EXPECT_EQ(loaded, 0);
  EXPECT_FALSE(ad->isLoaded());
  frameAt(1.0);
  EXPECT_EQ(loaded, 1);
  EXPECT_TRUE(ad->isLoaded());
  frameAt(2.0);
  EXPECT_EQ(loaded, 1);
}

// The fault this guards against: a closed handler that replaces its advertisement destroyed
// the handler while it ran. The handler here reads its own capture after the replacement.
TEST_F(SimulatedAds, AClosedHandlerMayReplaceTheAdvertisementItWasSubscribedTo) {
  std::unique_ptr<RewardedAd> rewarded = primary_.createRewardedAd("unit");
  std::vector<std::string> seen;
  RewardedAdHandlers h;
  // The assignment destroys the advertisement whose handler is running. The tag is 64 characters
  // so that its text lies on the heap, beyond the short string buffer of the usual standard
  // libraries; a capture freed too early would then be read from released memory.
  h.closed = [&, tag = std::string(64, 'r')] {
    rewarded = primary_.createRewardedAd("unit");
    seen.push_back(tag);
  };
  rewarded->subscribe(h);
  rewarded->load();
  frameAt(1.0);
  rewarded->show();
  ASSERT_TRUE(stage_.panelUp());
  EXPECT_EQ(stage_.end(AdEnding::Close), "");
  frameAt(1.1);
  EXPECT_EQ(seen, std::vector<std::string>{std::string(64, 'r')});

  std::unique_ptr<InterstitialAd> interstitial;
  // An auto lambda can't name itself in its own initializer, so it gets itself as a parameter. The
  // closed handler uses that to ask for the next advertisement, as a game does that keeps one in
  // stock.
  auto request = [&](auto& self) -> void {
    interstitial = primary_.createInterstitial("unit");
    InterstitialHandlers ih;
    ih.closed = [&, tag = std::string(64, 'i')] {
      // Harder than the rewarded case: the advertisement is destroyed explicitly, then its handle
      // is replaced, both from inside its own handler.
      interstitial->destroy();
      self(self);
      seen.push_back(tag);
    };
    interstitial->subscribe(ih);
    interstitial->load();
  };
  request(request);
  // The request was made at 1.1, so its load is due at 2.1 and this frame is past it.
  frameAt(2.2);
  interstitial->show();
  EXPECT_EQ(stage_.end(AdEnding::Close), "");
  frameAt(2.3);
  EXPECT_EQ(seen.back(), std::string(64, 'i'));
}

TEST_F(SimulatedAds, NothingReachesAnAdvertisementOnceItIsDestroyed) {
  bool called = false;
  auto ad = primary_.createRewardedAd("unit");
  RewardedAdHandlers h;
  h.loaded = [&] { called = true; };
  h.closed = [&] { called = true; };
  ad->subscribe(h);
  ad->load();
  frameAt(1.0);
  // The load at 1.0 has set the flag, so it is cleared to watch for the close alone.
  called = false;
  ad->show();
  stage_.end(AdEnding::Close);
  ad.reset();  // the close is still waiting for the next frame
  frameAt(1.1);
  EXPECT_FALSE(called);

  auto again = primary_.createRewardedAd("unit");
  again->subscribe(h);
  again->load();
  // The same rule for a load still under way: asked for at 1.1 it would be due at 2.1, well before
  // the frame at 3.0.
  again.reset();
  frameAt(3.0);
  EXPECT_FALSE(called);
}

TEST_F(SimulatedAds, OneFullScreenAdvertisementAtATime) {
  auto first = primary_.createRewardedAd("unit");
  auto second = primary_.createRewardedAd("unit");
  std::string failure;
  RewardedAdHandlers h;
  h.failedToShow = [&](const std::string& message) { failure = message; };
  second->subscribe(h);
  first->load();
  second->load();
  frameAt(1.0);
  first->show();
  // The first advertisement still holds the panel. The refusal is no error at the call; it reaches
  // the failedToShow handler, read after the next frame.
  second->show();
  frameAt(1.1);
  EXPECT_EQ(failure, "another advertisement is on screen");
  EXPECT_TRUE(second->isLoaded());  // still there for another time
  // The handle that put the panel up takes it down with it.
  first.reset();
  EXPECT_FALSE(stage_.panelUp());
}

TEST_F(SimulatedAds, ARewardIsReportedOnceThenTheCloseAtTheNextFrame) {
  auto ad = primary_.createRewardedAd("unit");
  std::vector<std::string> order;
  RewardedAdHandlers h;
  h.earnedReward = [&](const std::string& type, double amount) {
    order.push_back("reward " + type + " " + std::to_string(static_cast<int>(amount)));
  };
  h.closed = [&] { order.push_back("closed"); };
  ad->subscribe(h);
  ad->load();
  frameAt(1.0);
  ad->show();
  EXPECT_FALSE(ad->isLoaded());  // shown once only
  // An ending that doesn't suit a rewarded advertisement is refused with a message and leaves it
  // on screen, so the Reward after it still works.
  EXPECT_EQ(stage_.end(AdEnding::Finish),
            "the rewarded advertisement on screen ends with reward, close or fail");
  EXPECT_EQ(stage_.end(AdEnding::Reward), "");
  // No frame has run since end, so the reward came from within that call, while the close waits
  // for the frame at 1.1.
  EXPECT_EQ(order, std::vector<std::string>{"reward coins 10"});
  frameAt(1.1);
  EXPECT_EQ(order, (std::vector<std::string>{"reward coins 10", "closed"}));
  EXPECT_EQ(stage_.end(AdEnding::Reward), "no advertisement is on screen");
}

// A window asleep on a still view wakes only for what the stage says is due: its next work,
// each second its countdown shows, and work posted from another thread.
TEST_F(SimulatedAds, TheStageSaysWhatIsDueNextAndWakesTheWindowForWorkFromAnotherThread) {
  EXPECT_EQ(stage_.nextDue(), std::nullopt) << "nothing posted";
  auto ad = primary_.createRewardedAd("unit");
  ad->subscribe({});
  frameAt(0.25);
  ad->load();
  // Asked for at 0.25 with a delay of 1 s: 0.25 + 1 = 1.25.
  EXPECT_EQ(stage_.nextDue(), 1.25) << "the load";
  frameAt(1.25);
  ad->show();
  frameAt(1.3);  // the opening callback ran; the countdown of 5 s shows 5 until 2.25
  struct Case {
    double at, due;
  };
  // The countdown began at 1.25 and ends at 6.25, with a change at each full second after its
  // start. At 2.25 exactly, the next change is 3.25 and not the one just reached; at 5.9 only the
  // end is left.
  for (const Case& c : {Case{1.3, 2.25}, Case{2.25, 3.25}, Case{5.9, 6.25}}) {
    frameAt(c.at);
    auto due = stage_.nextDue();
    ASSERT_TRUE(due) << "at " << c.at;
    EXPECT_NEAR(*due, c.due, 1e-9) << "at " << c.at;
  }
  frameAt(6.25);
  EXPECT_EQ(stage_.nextDue(), std::nullopt) << "the countdown is over";

  std::atomic<int> wakes = 0;
  stage_.setWake([&] { ++wakes; });
  // Joined before the count is read, so the post has finished by then. The count is atomic because
  // more than one thread may touch it.
  std::thread([&] { stage_.post(AdStage::LifeRef(life_), [] {}); }).join();
  EXPECT_EQ(wakes.load(), 1);
  EXPECT_EQ(stage_.nextDue(), 6.25) << "the posted work is due at once";
  // The callback refers to the local counter, which is gone before the fixture's stage is, so it
  // must be taken back within the test.
  stage_.setWake(nullptr);
  stage_.post(AdStage::LifeRef(life_), [] {});
  EXPECT_EQ(wakes.load(), 1) << "no wake once it is taken back";
}

struct Listener final : SecondaryAdListener {
  std::vector<std::string> heard;
  void onAdsReady(const std::string& p) override { heard.push_back("ready " + p); }
  void onAdsError(const std::string& m) override { heard.push_back("error " + m); }
  void onAdsStart(const std::string& p) override { heard.push_back("start " + p); }
  void onAdsFinish(const std::string& p, ShowResult r) override {
    heard.push_back("finish " + p + " " + std::to_string(static_cast<int>(r)));
  }
};

TEST_F(SimulatedAds, TheSecondaryNetworkTellsItsListenersAtTheNextFrame) {
  Listener listener, gone;
  secondary_.addListener(listener);
  secondary_.addListener(gone);
  // Shown before initialize, so nothing is ready and the listeners get an error at the next frame.
  secondary_.show();
  secondary_.initialize("game");
  EXPECT_FALSE(secondary_.isReady("rewardedVideo"));
  frameAt(0.02);
  EXPECT_EQ(listener.heard, std::vector<std::string>{"error placement 'video' is not ready"});
  frameAt(1.0);
  secondary_.removeListener(gone);  // before the ready callbacks are delivered
  frameAt(1.02);
  EXPECT_EQ(listener.heard.back(), "ready rewardedVideo");
  // The one entry is the error from the frame at 0.02, when it was still registered; the ready
  // callbacks passed it by.
  EXPECT_EQ(gone.heard.size(), 1u);
  EXPECT_TRUE(secondary_.isReady("rewardedVideo"));
  EXPECT_FALSE(secondary_.isReady("elsewhere"));

  secondary_.show("rewardedVideo");
  EXPECT_FALSE(secondary_.isReady());  // playing
  EXPECT_EQ(stage_.end(AdEnding::Skip), "");
  frameAt(1.04);
  // Only the last two entries are compared, as the error and ready ones come before them. The 1 is
  // the number of the result for a skipped video; a failed one gives 0 in the test below.
  const std::vector<std::string> tail(listener.heard.end() - 2, listener.heard.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"start rewardedVideo", "finish rewardedVideo 1"}));
  EXPECT_TRUE(secondary_.isReady());
}

class FailingVideos : public SimulatedAds {
 protected:
  FailingVideos() : SimulatedAds({PrimaryFill::None, SecondaryFill::VideoFails, ReviewFill::Ok}) {}
};

TEST_F(FailingVideos, AVideoFailsAsItStartsAndAnAdvertisementNeverLoads) {
  Listener listener;
  secondary_.addListener(listener);
  secondary_.initialize("game");
  frameAt(1.0);
  frameAt(1.02);
  // Drops the ready callbacks, so that the whole list can be compared after the show.
  listener.heard.clear();
  secondary_.show();
  EXPECT_FALSE(stage_.panelUp());
  frameAt(1.04);
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"start video", "finish video 0"}));

  auto interstitial = primary_.createInterstitial("unit");
  int failedToLoad = 0;
  InterstitialHandlers h;
  h.failedToLoad = [&] { ++failedToLoad; };
  interstitial->subscribe(h);
  interstitial->load();
  // The load was asked for at 1.04, so with a delay of 1 s its answer is due by 2.04.
  frameAt(2.1);
  EXPECT_EQ(failedToLoad, 1);
  EXPECT_FALSE(interstitial->isLoaded());
}

TEST_F(SimulatedAds, BannersCountOnlyOnceLoadedAndShownAndGoWithTheirHandle) {
  auto top = primary_.createBanner("unit", BannerPosition::Top);
  auto bottom = primary_.createBanner("unit", BannerPosition::Bottom);
  top->load();
  bottom->load();
  // Shown before the load is done: the wish is remembered, and the banner counts from the frame in
  // which it arrives.
  top->show();
  bottom->show();
  EXPECT_EQ(stage_.screen().topBanners, 0);
  EXPECT_TRUE(stage_.screen().bannerStrips) << "kept before the banners arrive";
  frameAt(1.0);
  EXPECT_EQ(stage_.screen().topBanners, 1);
  EXPECT_EQ(stage_.screen().bottomBanners, 1);
  // Unlike loading, hiding takes effect without a frame, and so does dropping the handle below.
  bottom->hide();
  EXPECT_EQ(stage_.screen().bottomBanners, 0);
  top.reset();
  EXPECT_EQ(stage_.screen().topBanners, 0);
}

}  // namespace
}  // namespace sea
