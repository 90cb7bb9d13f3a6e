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
  ~FakeRewardedAd() override { record_->held = false; }
  void subscribe(RewardedAdHandlers h) override { record_->handlers = std::move(h); }
  void load() override { calls_.push_back("primary rewarded.load"); }
  bool isLoaded() const override { return loaded_; }
  void show() override { calls_.push_back("primary rewarded.show"); }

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
  ~FakeInterstitial() override { record_->held = false; }
  void subscribe(InterstitialHandlers h) override { record_->handlers = std::move(h); }
  void load() override { calls_.push_back("primary interstitial.load"); }
  bool isLoaded() const override { return loaded_ && !record_->destroyed; }
  void show() override { calls_.push_back("primary interstitial.show"); }
  void destroy() override {
    calls_.push_back("primary interstitial.destroy");
    record_->destroyed = true;
  }

 private:
  std::shared_ptr<FakeInterstitialRecord> record_;
  const bool& loaded_;
  AdCalls& calls_;
};

class FakeBanner final : public BannerAd {
 public:
  FakeBanner(std::string where, AdCalls& calls) : where_(std::move(where)), calls_(calls) {}
  void load() override { calls_.push_back("primary banner.load " + where_); }
  void show() override { calls_.push_back("primary banner.show " + where_); }
  void hide() override { calls_.push_back("primary banner.hide " + where_); }

 private:
  std::string where_;
  AdCalls& calls_;
};

class FakePrimaryAdNetwork final : public PrimaryAdNetwork {
 public:
  explicit FakePrimaryAdNetwork(AdCalls& calls) : calls_(calls) {}
  std::unique_ptr<RewardedAd> createRewardedAd(const std::string&) override {
    calls_.push_back("primary rewarded.create");
    rewarded.push_back(std::make_shared<FakeRewardedRecord>());
    return std::make_unique<FakeRewardedAd>(rewarded.back(), rewardedLoaded, calls_);
  }
  std::unique_ptr<InterstitialAd> createInterstitial(const std::string&) override {
    calls_.push_back("primary interstitial.create");
    interstitials.push_back(std::make_shared<FakeInterstitialRecord>());
    return std::make_unique<FakeInterstitial>(interstitials.back(), interstitialLoaded, calls_);
  }
  std::unique_ptr<BannerAd> createBanner(const std::string&, BannerPosition position) override {
    std::string where = position == BannerPosition::Top ? "top" : "bottom";
    calls_.push_back("primary banner.create " + where);
    return std::make_unique<FakeBanner>(where, calls_);
  }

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

// A review flow whose request and launch complete when the test says.
class FakeReviewService final : public ReviewService {
 public:
  struct Step final : ReviewRequest, ReviewLaunch {
    bool done = false, fails = false;
    bool isDone() const override { return done; }
    bool failed() const override { return fails; }
    ReviewInfo info() const override { return {"fake"}; }
  };

  std::unique_ptr<ReviewManager> createManager() override {
    return std::make_unique<Manager>(*this);
  }

  std::vector<std::shared_ptr<Step>> requests, launches;

 private:
  struct Manager final : ReviewManager {
    explicit Manager(FakeReviewService& service) : service_(service) {}
    std::shared_ptr<ReviewRequest> requestReviewFlow() override {
      service_.requests.push_back(std::make_shared<Step>());
      return service_.requests.back();
    }
    std::shared_ptr<ReviewLaunch> launchReviewFlow(const ReviewInfo&) override {
      service_.launches.push_back(std::make_shared<Step>());
      return service_.launches.back();
    }
    FakeReviewService& service_;
  };
};

}  // namespace sea::test
