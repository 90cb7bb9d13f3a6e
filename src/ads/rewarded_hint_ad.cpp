#include <sstream>

#include "flow/item.h"
#include "host/class_builder.h"
#include "host/scene_object.h"

namespace sea {

void Item::bindRewardedAd(ClassBuilder<Item>& b) {
  b.string("gameId", &Item::gameId)
      .string("myPlacementId", &Item::myPlacementId)
      .string("rewardedAdUnitId", &Item::rewardedAdUnitId)
      .boolean("isRewarded", &Item::isRewarded);
  b.op("UserChoseToWatchAd", &Item::UserChoseToWatchAd)
      .op("ShowRewardedVideo", &Item::ShowRewardedVideo);
}

namespace {

// The amount in the shortest form that reads back the same ("10", "2.5").
std::string formatAmount(double amount) {
  std::ostringstream out;
  out << amount;
  return out.str();
}

}  // namespace

// The handlers every rewarded advertisement of a scene load is subscribed with.
RewardedAdHandlers Item::rewardHandlers() {
  RewardedAdHandlers h;
  h.loaded = [this] { log().info("HandleRewardedAdLoaded event received"); };
  // The reward may come from another thread: it reaches only the log, which outlives the
  // scene, and the atomic flag, which outlives the advertisement (destroying the advertisement
  // waits for a reward in progress).
  h.earnedReward = [&log = log(), &rewarded = isRewarded](const std::string& type, double amount) {
    log.info("HandleRewardedAdRewarded event received for " + formatAmount(amount) + " " + type);
    rewarded = true;
  };
  h.closed = [this] {
    log().info("HandleRewardedAdClosed event received");
    CreateAndLoadRewardedAd();
  };
  return h;
}

// The first advertisement also reports its opening and a failure to show.
void Item::RequestRewardAd() {
  rewardedAd = primaryAds().createRewardedAd(rewardedAdUnitId);
  RewardedAdHandlers h = rewardHandlers();
  h.opening = [this] { log().info("HandleRewardedAdOpening event received"); };
  h.failedToShow = [this](const std::string& message) {
    log().info("HandleRewardedAdFailedToShow event received with message: " + message);
  };
  rewardedAd->subscribe(std::move(h));
  rewardedAd->load();
}

void Item::CreateAndLoadRewardedAd() {
  rewardedAd = primaryAds().createRewardedAd(rewardedAdUnitId);
  rewardedAd->subscribe(rewardHandlers());
  rewardedAd->load();
}

// The primary network first; then the secondary one, which unlocks the hint as its video
// starts; with no video anywhere the hint is shown this once without unlocking it.
void Item::UserChoseToWatchAd() {
  if (rewardedAd && rewardedAd->isLoaded()) {
    rewardedAd->show();
    return;
  }
  if (secondaryAds().isReady(myPlacementId)) {
    secondaryAds().show();
    i = 1;
  }
  Hint->show();
  HintA->hide();
}

void Item::ShowRewardedVideo() {
  if (secondaryAds().isReady(myPlacementId)) {
    secondaryAds().show(myPlacementId);
  } else {
    log().info("Rewarded video is not ready at the moment! Please try again later!");
  }
}

void Item::onAdsReady(const std::string&) {}
void Item::onAdsError(const std::string&) {}
void Item::onAdsStart(const std::string&) {}

void Item::onAdsFinish(const std::string&, ShowResult result) {
  if (result == ShowResult::Failed) log().warning("The ad did not finish due to an error.");
}

}  // namespace sea
