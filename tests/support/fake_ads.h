#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/primary_ads.h"
#include "host/review.h"
#include "host/secondary_ads.h"

namespace sea::test {

// Advertising networks whose fill a test sets and whose callbacks a test fires. Every call
// the game makes is noted in `calls`, in order, shared by both networks.
//
// What a test fires lives in a record the network shares with the advertisement, so a handler
// that destroys its advertisement (as a close does) never destroys itself, and the records of
// advertisements the game has freed stay readable.
using AdCalls = std::vector<std::string>;

struct FakeRewardedRecord {
  RewardedAdHandlers handlers;
  bool held = true;  // the game still holds the advertisement
};

class FakeRewardedAd final : public RewardedAd {
 public:
  FakeRewardedAd(std::shared_ptr<FakeRewardedRecord> record, const bool& loaded, AdCalls& calls)
      : record_(std::move(record)), loaded_(loaded), calls_(calls) {}
  ~FakeRewardedAd() override;
  void subscribe(RewardedAdHandlers h) override;
  void load() override;
  bool isLoaded() const override;
  void show() override;

 private:
  std::shared_ptr<FakeRewardedRecord> record_;
  const bool& loaded_;
  AdCalls& calls_;
};

struct FakeInterstitialRecord {
  InterstitialHandlers handlers;
  bool held = true;
  bool destroyed = false;
};

class FakeInterstitial final : public InterstitialAd {
 public:
  FakeInterstitial(std::shared_ptr<FakeInterstitialRecord> record, const bool& loaded,
                   AdCalls& calls)
      : record_(std::move(record)), loaded_(loaded), calls_(calls) {}
  ~FakeInterstitial() override;
  void subscribe(InterstitialHandlers h) override;
  void load() override;
  bool isLoaded() const override;
  void show() override;
  void destroy() override;

 private:
  std::shared_ptr<FakeInterstitialRecord> record_;
  const bool& loaded_;
  AdCalls& calls_;
};

class FakeBanner final : public BannerAd {
 public:
  FakeBanner(std::string where, AdCalls& calls) : where_(std::move(where)), calls_(calls) {}
  void load() override;
  void show() override;
  void hide() override;

 private:
  std::string where_;
  AdCalls& calls_;
};

class FakePrimaryAdNetwork final : public PrimaryAdNetwork {
 public:
  explicit FakePrimaryAdNetwork(AdCalls& calls) : calls_(calls) {}
  std::unique_ptr<RewardedAd> createRewardedAd(const std::string&) override;
  std::unique_ptr<InterstitialAd> createInterstitial(const std::string&) override;
  std::unique_ptr<BannerAd> createBanner(const std::string&, BannerPosition position) override;

  // The newest rewarded advertisement (the one the game holds).
  FakeRewardedRecord& current() { return *rewarded.back(); }

  bool rewardedLoaded = false;
  bool interstitialLoaded = false;
  std::vector<std::shared_ptr<FakeRewardedRecord>> rewarded;
  std::vector<std::shared_ptr<FakeInterstitialRecord>> interstitials;

 private:
  AdCalls& calls_;
};

class FakeSecondaryAdNetwork final : public SecondaryAdNetwork {
 public:
  explicit FakeSecondaryAdNetwork(AdCalls& calls) : calls_(calls) {}
  void addListener(SecondaryAdListener& l) override;
  void removeListener(SecondaryAdListener& l) override;
  void initialize(const std::string& id) override;
  bool isReady() const override;
  bool isReady(const std::string& placement) const override;
  void show() override;
  void show(const std::string& placement) override;

  bool ready = false;
  std::string readyPlacement = "rewardedVideo";
  std::vector<SecondaryAdListener*> listeners;

 private:
  AdCalls& calls_;
};

// A review flow whose request and launch complete when the test says.
class FakeReviewService final : public ReviewService {
 public:
  struct Step final : ReviewRequest, ReviewLaunch {
    bool done = false, fails = false;
    bool isDone() const override;
    bool failed() const override;
    ReviewInfo info() const override;
  };

  std::unique_ptr<ReviewManager> createManager() override;

  std::vector<std::shared_ptr<Step>> requests, launches;

 private:
  struct Manager final : ReviewManager {
    explicit Manager(FakeReviewService& service) : service_(service) {}
    std::shared_ptr<ReviewRequest> requestReviewFlow() override;
    std::shared_ptr<ReviewLaunch> launchReviewFlow(const ReviewInfo&) override;
    FakeReviewService& service_;
  };
};

}  // namespace sea::test
