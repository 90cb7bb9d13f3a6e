#pragma once

#include "host/primary_ads.h"
#include "host/review.h"
#include "host/secondary_ads.h"
#include "runtime/event_journal.h"

namespace sea {

// Advertising networks and a review flow that have nothing to offer: nothing loads, nothing is
// ready, every request fails. Each call the game makes is recorded in the journal.

class NullPrimaryAdNetwork final : public PrimaryAdNetwork {
 public:
  explicit NullPrimaryAdNetwork(EventJournal& journal) : journal_(journal) {}
  std::unique_ptr<RewardedAd> createRewardedAd(const std::string& adUnitId) override;
  std::unique_ptr<InterstitialAd> createInterstitial(const std::string& adUnitId) override;
  std::unique_ptr<BannerAd> createBanner(const std::string& adUnitId,
                                         BannerPosition position) override;

 private:
  EventJournal& journal_;
};

class NullSecondaryAdNetwork final : public SecondaryAdNetwork {
 public:
  explicit NullSecondaryAdNetwork(EventJournal& journal) : journal_(journal) {}
  void addListener(SecondaryAdListener& listener) override;
  void removeListener(SecondaryAdListener& listener) override;
  void initialize(const std::string& gameId) override;
  bool isReady() const override { return false; }
  bool isReady(const std::string&) const override { return false; }
  void show() override;
  void show(const std::string& placementId) override;

 private:
  EventJournal& journal_;
};

class NullReviewService final : public ReviewService {
 public:
  explicit NullReviewService(EventJournal& journal) : journal_(journal) {}
  std::unique_ptr<ReviewManager> createManager() override;

 private:
  EventJournal& journal_;
};

}  // namespace sea
