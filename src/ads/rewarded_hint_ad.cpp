#include "ads/rewarded_hint_ad.h"

#include <sstream>

#include "hints/hints.h"
#include "host/class_builder.h"
#include "host/log.h"
#include "host/primary_ads.h"

namespace sea {

void RewardedHintAd::bind(PartBuilder<RewardedHintAd> b) {
  b.string("gameId", &RewardedHintAd::gameId)
      .string("myPlacementId", &RewardedHintAd::myPlacementId)
      .string("rewardedAdUnitId", &RewardedHintAd::rewardedAdUnitId)
      .boolean("isRewarded", &RewardedHintAd::isRewarded);
  b.op("UserChoseToWatchAd", &RewardedHintAd::UserChoseToWatchAd)
      .op("ShowRewardedVideo", &RewardedHintAd::ShowRewardedVideo);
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
RewardedAdHandlers RewardedHintAd::rewardHandlers() {
  RewardedAdHandlers h;
  h.loaded = [this] { host.hostLog().info("HandleRewardedAdLoaded event received"); };
  // The reward may come from another thread: it reaches only the log, which outlives the
  // scene, and the atomic flag, which outlives the advertisement (destroying the advertisement
  // waits for a reward in progress).
  h.earnedReward = [&log = host.hostLog(), &rewarded = isRewarded](const std::string& type,
                                                                   double amount) {
    log.info("HandleRewardedAdRewarded event received for " + formatAmount(amount) + " " + type);
    rewarded = true;
  };
  h.closed = [this] {
    host.hostLog().info("HandleRewardedAdClosed event received");
    CreateAndLoadRewardedAd();
  };
  return h;
}

void RewardedHintAd::start() {
  host.secondaryNetwork().addListener(*this);
  host.secondaryNetwork().initialize(gameId);
  RequestRewardAd();
}

void RewardedHintAd::stop() {
  host.secondaryNetwork().removeListener(*this);
}

void RewardedHintAd::handOverReward() {
  // exchange() consumes the reward exactly once, however often it was reported.
  if (isRewarded.exchange(false)) hints.ShowRewardResult();
}

// The first advertisement also reports its opening and a failure to show.
void RewardedHintAd::RequestRewardAd() {
  rewardedAd = host.primaryNetwork().createRewardedAd(rewardedAdUnitId);
  RewardedAdHandlers h = rewardHandlers();
  h.opening = [this] { host.hostLog().info("HandleRewardedAdOpening event received"); };
  h.failedToShow = [this](const std::string& message) {
    host.hostLog().info("HandleRewardedAdFailedToShow event received with message: " + message);
  };
  rewardedAd->subscribe(std::move(h));
  rewardedAd->load();
}

void RewardedHintAd::CreateAndLoadRewardedAd() {
  rewardedAd = host.primaryNetwork().createRewardedAd(rewardedAdUnitId);
  rewardedAd->subscribe(rewardHandlers());
  rewardedAd->load();
}

// The primary network first; then the secondary one, which unlocks the hint as its video
// starts; with no video anywhere the hint is shown this once without unlocking it.
void RewardedHintAd::UserChoseToWatchAd() {
  if (rewardedAd && rewardedAd->isLoaded()) {
    rewardedAd->show();
    return;
  }
  if (host.secondaryNetwork().isReady(myPlacementId)) {
    host.secondaryNetwork().show();
    hintLock.unlock();
  }
  hints.showHint();
}

void RewardedHintAd::ShowRewardedVideo() {
  if (host.secondaryNetwork().isReady(myPlacementId)) {
    host.secondaryNetwork().show(myPlacementId);
  } else {
    host.hostLog().info("Rewarded video is not ready at the moment! Please try again later!");
  }
}

void RewardedHintAd::onAdsReady(const std::string&) {}
void RewardedHintAd::onAdsError(const std::string&) {}
void RewardedHintAd::onAdsStart(const std::string&) {}

void RewardedHintAd::onAdsFinish(const std::string&, ShowResult result) {
  if (result == ShowResult::Failed)
    host.hostLog().warning("The ad did not finish due to an error.");
}

}  // namespace sea
