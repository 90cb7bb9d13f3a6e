#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "host/primary_ads.h"
#include "host/review.h"
#include "host/secondary_ads.h"

namespace sea::test {

// Advertising networks whose fill a test sets and whose callbacks a test fires. Every call
// the game makes is noted in `calls`, in order, shared by both networks.
using AdCalls = std::vector<std::string>;

class FakeRewardedAd final : public RewardedAd {
 public:
  FakeRewardedAd(const bool& loaded, AdCalls& calls) : loaded_(loaded), calls_(calls) {}
  void subscribe(RewardedAdHandlers h) override { handlers = std::move(h); }
  void load() override { calls_.push_back("primary rewarded.load"); }
  bool isLoaded() const override { return loaded_; }
  void show() override { calls_.push_back("primary rewarded.show"); }

  RewardedAdHandlers handlers;

 private:
  const bool& loaded_;
  AdCalls& calls_;
};

class FakePrimaryAdNetwork final : public PrimaryAdNetwork {
 public:
  explicit FakePrimaryAdNetwork(AdCalls& calls) : calls_(calls) {}
  std::unique_ptr<RewardedAd> createRewardedAd(const std::string&) override {
    calls_.push_back("primary rewarded.create");
    auto ad = std::make_unique<FakeRewardedAd>(rewardedLoaded, calls_);
    rewarded.push_back(ad.get());
    return ad;
  }
  std::unique_ptr<InterstitialAd> createInterstitial(const std::string&) override {
    return nullptr;
  }
  std::unique_ptr<BannerAd> createBanner(const std::string&, BannerPosition) override {
    return nullptr;
  }

  // The newest rewarded advertisement (the one the game holds).
  FakeRewardedAd& current() { return *rewarded.back(); }

  bool rewardedLoaded = false;
  std::vector<FakeRewardedAd*> rewarded;

 private:
  AdCalls& calls_;
};

class FakeSecondaryAdNetwork final : public SecondaryAdNetwork {
 public:
  explicit FakeSecondaryAdNetwork(AdCalls& calls) : calls_(calls) {}
  void addListener(SecondaryAdListener& l) override {
    calls_.push_back("secondary addListener");
    listeners.push_back(&l);
  }
  void removeListener(SecondaryAdListener& l) override {
    calls_.push_back("secondary removeListener");
    listeners.erase(std::remove(listeners.begin(), listeners.end(), &l), listeners.end());
  }
  void initialize(const std::string& id) override {
    calls_.push_back("secondary initialize " + id);
  }
  bool isReady() const override { return ready; }
  bool isReady(const std::string& placement) const override {
    return ready && placement == readyPlacement;
  }
  void show() override { calls_.push_back("secondary show"); }
  void show(const std::string& placement) override {
    calls_.push_back("secondary show " + placement);
  }

  bool ready = false;
  std::string readyPlacement = "rewardedVideo";
  std::vector<SecondaryAdListener*> listeners;

 private:
  AdCalls& calls_;
};

class FakeReviewService final : public ReviewService {
 public:
  std::unique_ptr<ReviewManager> createManager() override { return nullptr; }
};

}  // namespace sea::test
