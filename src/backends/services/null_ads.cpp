/*
 * Answers the advertising and review interfaces with fixed results and writes an event for most
 * calls made on them. Each factory passes its own journal reference on to the object it makes, so
 * the journal must outlive the networks and everything they hand out. Handlers and listeners are
 * dropped, so nothing is ever called back. The game learns the outcome by asking: isLoaded() stays
 * false, and a review request is finished and failed from the start.
 */
#include "backends/services/null_ads.h"

namespace sea {
namespace {

// An empty detail leaves the key out: show() on the secondary network gives type, network and call
// alone, while show("video") adds "detail": "video".
void note(EventJournal& journal, const std::string& network, const std::string& call,
          const std::string& detail = {}) {
  nlohmann::json e = {{"type", "ad"}, {"network", network}, {"call", call}};
  if (!detail.empty()) e["detail"] = detail;
  journal.record(std::move(e));
}

class NullRewardedAd final : public RewardedAd {
 public:
  explicit NullRewardedAd(EventJournal& journal) : journal_(journal) {}
  // The handlers are discarded and no event is written, so a subscription leaves no trace in the
  // journal.
  void subscribe(RewardedAdHandlers) override {}
  void load() override { note(journal_, "primary", "rewarded.load"); }
  // Not journalled, so asking every frame does not flood the journal.
  bool isLoaded() const override { return false; }
  void show() override { note(journal_, "primary", "rewarded.show"); }

 private:
  EventJournal& journal_;
};

class NullInterstitial final : public InterstitialAd {
 public:
  explicit NullInterstitial(EventJournal& journal) : journal_(journal) {}
  void subscribe(InterstitialHandlers) override {}
  void load() override { note(journal_, "primary", "interstitial.load"); }
  bool isLoaded() const override { return false; }
  void show() override { note(journal_, "primary", "interstitial.show"); }
  // Changes no state: calls made afterwards are recorded like those before.
  void destroy() override { note(journal_, "primary", "interstitial.destroy"); }

 private:
  EventJournal& journal_;
};

class NullBanner final : public BannerAd {
 public:
  explicit NullBanner(EventJournal& journal) : journal_(journal) {}
  void load() override { note(journal_, "primary", "banner.load"); }
  void show() override { note(journal_, "primary", "banner.show"); }
  void hide() override { note(journal_, "primary", "banner.hide"); }

 private:
  EventJournal& journal_;
};

// Done as well as failed, so code that polls isDone() sees the failure at its first look instead
// of waiting.
struct FailedRequest final : ReviewRequest {
  bool isDone() const override { return true; }
  bool failed() const override { return true; }
  ReviewInfo info() const override { return {}; }
};

struct DoneLaunch final : ReviewLaunch {
  bool isDone() const override { return true; }
};

class NullReviewManager final : public ReviewManager {
 public:
  explicit NullReviewManager(EventJournal& journal) : journal_(journal) {}
  std::shared_ptr<ReviewRequest> requestReviewFlow() override {
    journal_.record({{"type", "review"}, {"call", "request"}});
    return std::make_shared<FailedRequest>();
  }
  // The info is ignored, so the empty one from a failed request is accepted here.
  std::shared_ptr<ReviewLaunch> launchReviewFlow(const ReviewInfo&) override {
    journal_.record({{"type", "review"}, {"call", "launch"}});
    return std::make_shared<DoneLaunch>();
  }

 private:
  EventJournal& journal_;
};

}  // namespace

std::unique_ptr<RewardedAd> NullPrimaryAdNetwork::createRewardedAd(const std::string& adUnitId) {
  note(journal_, "primary", "rewarded.create", adUnitId);
  return std::make_unique<NullRewardedAd>(journal_);
}

std::unique_ptr<InterstitialAd> NullPrimaryAdNetwork::createInterstitial(
    const std::string& adUnitId) {
  note(journal_, "primary", "interstitial.create", adUnitId);
  return std::make_unique<NullInterstitial>(journal_);
}

std::unique_ptr<BannerAd> NullPrimaryAdNetwork::createBanner(const std::string& adUnitId,
                                                             BannerPosition position) {
  // The edge survives only in this event's name. NullBanner is not told it, so its later events do
  // not say which banner they mean.
  note(journal_, "primary",
       position == BannerPosition::Top ? "banner.create.top" : "banner.create.bottom", adUnitId);
  return std::make_unique<NullBanner>(journal_);
}

// The address is not kept, so a listener may be destroyed without being removed from this network.
void NullSecondaryAdNetwork::addListener(SecondaryAdListener&) {
  note(journal_, "secondary", "addListener");
}
void NullSecondaryAdNetwork::removeListener(SecondaryAdListener&) {
  note(journal_, "secondary", "removeListener");
}
void NullSecondaryAdNetwork::initialize(const std::string& gameId) {
  note(journal_, "secondary", "initialize", gameId);
}
void NullSecondaryAdNetwork::show() {
  note(journal_, "secondary", "show");
}
void NullSecondaryAdNetwork::show(const std::string& placementId) {
  note(journal_, "secondary", "show", placementId);
}

std::unique_ptr<ReviewManager> NullReviewService::createManager() {
  return std::make_unique<NullReviewManager>(journal_);
}

}  // namespace sea
