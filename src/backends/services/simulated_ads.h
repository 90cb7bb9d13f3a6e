#pragma once

#include <string>
#include <vector>

#include "backends/services/ad_stage.h"
#include "host/primary_ads.h"
#include "host/secondary_ads.h"

namespace sea {

// Advertising networks that behave like real ones, with the fill of their stage: loads
// complete after a delay, a shown advertisement covers the screen until it ends, and every
// callback but the reward reaches the game on its thread at the next frame. Every call and
// callback is an `ad` event in the journal.

class SimulatedPrimaryAdNetwork final : public PrimaryAdNetwork {
 public:
  explicit SimulatedPrimaryAdNetwork(AdStage& stage) : stage_(stage) {}
  std::unique_ptr<RewardedAd> createRewardedAd(const std::string& adUnitId) override;
  std::unique_ptr<InterstitialAd> createInterstitial(const std::string& adUnitId) override;
  std::unique_ptr<BannerAd> createBanner(const std::string& adUnitId,
                                         BannerPosition position) override;

 private:
  AdStage& stage_;
};

// Videos by placement: the default one ("video") and the rewarded one ("rewardedVideo").
class SimulatedSecondaryAdNetwork final : public SecondaryAdNetwork {
 public:
  explicit SimulatedSecondaryAdNetwork(AdStage& stage) : stage_(stage) {}
  void addListener(SecondaryAdListener& listener) override;
  void removeListener(SecondaryAdListener& listener) override;
  void initialize(const std::string& gameId) override;
  bool isReady() const override;
  bool isReady(const std::string& placementId) const override;
  void show() override;
  void show(const std::string& placementId) override;

  static constexpr const char* kDefaultPlacement = "video";

 private:
  // Delivers a callback at the next frame to every listener registered then.
  void tell(const std::string& event, const std::string& detail,
            std::function<void(SecondaryAdListener&)> call);
  std::string end(const std::string& placementId, AdEnding ending);

  AdStage& stage_;
  AdStage::Life life_ = AdStage::newLife();
  std::vector<SecondaryAdListener*> listeners_;
  bool initialised_ = false, ready_ = false, playing_ = false;
};

}  // namespace sea
