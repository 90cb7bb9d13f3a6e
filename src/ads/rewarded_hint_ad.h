#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "host/primary_ads.h"
#include "host/secondary_ads.h"
#include "parts/part_host.h"

namespace sea {

class Hints;

// The rewarded video that unlocks the hint: the primary network's advertisement, replaced after
// each close, and the secondary network's video as the fallback.
class RewardedHintAd : public ItemPart, public SecondaryAdListener {
 public:
  RewardedHintAd(const PartContext& context, Hints& hints) : ItemPart(context), hints(hints) {}
  static void bind(PartBuilder<RewardedHintAd> b);

  // Registers with the secondary network, initialises it and requests the first video.
  void start();
  void stop();
  // Acts on a reward reported since the last frame.
  void handOverReward();

  void UserChoseToWatchAd();
  void ShowRewardedVideo();

  void onAdsReady(const std::string& placementId) override;
  void onAdsError(const std::string& message) override;
  void onAdsStart(const std::string& placementId) override;
  void onAdsFinish(const std::string& placementId, ShowResult result) override;

  std::string gameId = "sea-escape-game";
  std::string myPlacementId = "rewardedVideo";
  std::string rewardedAdUnitId;
  // Set by the reward callback, which may come from another thread; consumed each frame.
  // Declared before the advertisement, so that it outlives it.
  std::atomic<bool> isRewarded = false;
  std::unique_ptr<RewardedAd> rewardedAd;

 private:
  RewardedAdHandlers rewardHandlers();
  void RequestRewardAd();
  void CreateAndLoadRewardedAd();

  Hints& hints;
};

}  // namespace sea
