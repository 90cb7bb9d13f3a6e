/*
 * Stands in for the advertising networks and the review service by writing calls to a shared log
 * and handing control to the test. Creating an advertisement adds a record to the network's list
 * and gives the game an object that shares it; the game's handlers land in that record, from where
 * the test fires them. Loading and showing only log, so the outcome is whatever the test has set.
 * The advertisements refer to their network's flags and to the log, so both must outlive them.
 */
#include "support/fake_ads.h"

#include <algorithm>

namespace sea::test {

FakeRewardedAd::~FakeRewardedAd() {
  // The record lives on in the network's list, so a test can still see that the game let go of
  // this advertisement.
  record_->held = false;
}

void FakeRewardedAd::subscribe(RewardedAdHandlers h) {
  // A second subscription replaces the first; handlers are not collected.
  record_->handlers = std::move(h);
}

void FakeRewardedAd::load() {
  calls_.push_back("primary rewarded.load");
}

bool FakeRewardedAd::isLoaded() const {
  // This reads the network's own flag by reference, so a test can change the fill after the
  // advertisement was created.
  return loaded_;
}

void FakeRewardedAd::show() {
  calls_.push_back("primary rewarded.show");
}

FakeInterstitial::~FakeInterstitial() {
  record_->held = false;
}

void FakeInterstitial::subscribe(InterstitialHandlers h) {
  record_->handlers = std::move(h);
}

void FakeInterstitial::load() {
  calls_.push_back("primary interstitial.load");
}

bool FakeInterstitial::isLoaded() const {
  // Once destroyed, an interstitial stays unloaded even while the network's flag says there is
  // fill.
  return loaded_ && !record_->destroyed;
}

void FakeInterstitial::show() {
  calls_.push_back("primary interstitial.show");
}

void FakeInterstitial::destroy() {
  calls_.push_back("primary interstitial.destroy");
  // The object still exists after this, so `held` stays true until the game frees it.
  record_->destroyed = true;
}

void FakeBanner::load() {
  calls_.push_back("primary banner.load " + where_);
}

void FakeBanner::show() {
  calls_.push_back("primary banner.show " + where_);
}

void FakeBanner::hide() {
  calls_.push_back("primary banner.hide " + where_);
}

std::unique_ptr<RewardedAd> FakePrimaryAdNetwork::createRewardedAd(const std::string&) {
  calls_.push_back("primary rewarded.create");
  // The record is added before the advertisement is built, so current() finds the newest one at
  // the back of the list.
  rewarded.push_back(std::make_shared<FakeRewardedRecord>());
  return std::make_unique<FakeRewardedAd>(rewarded.back(), rewardedLoaded, calls_);
}

std::unique_ptr<InterstitialAd> FakePrimaryAdNetwork::createInterstitial(const std::string&) {
  calls_.push_back("primary interstitial.create");
  interstitials.push_back(std::make_shared<FakeInterstitialRecord>());
  return std::make_unique<FakeInterstitial>(interstitials.back(), interstitialLoaded, calls_);
}

std::unique_ptr<BannerAd> FakePrimaryAdNetwork::createBanner(const std::string&,
                                                             BannerPosition position) {
  // Any position other than Top is logged as "bottom".
  std::string where = position == BannerPosition::Top ? "top" : "bottom";
  calls_.push_back("primary banner.create " + where);
  return std::make_unique<FakeBanner>(where, calls_);
}

void FakeSecondaryAdNetwork::addListener(SecondaryAdListener& l) {
  calls_.push_back("secondary addListener");
  // Only the address is kept, so a listener must be removed before it dies. Adding it twice lists
  // it twice.
  listeners.push_back(&l);
}

void FakeSecondaryAdNetwork::removeListener(SecondaryAdListener& l) {
  calls_.push_back("secondary removeListener");
  // Every entry of this listener goes, and removing one that was not added changes nothing but the
  // log.
  listeners.erase(std::remove(listeners.begin(), listeners.end(), &l), listeners.end());
}

void FakeSecondaryAdNetwork::initialize(const std::string& id) {
  calls_.push_back("secondary initialize " + id);
}

bool FakeSecondaryAdNetwork::isReady() const {
  return ready;
}

bool FakeSecondaryAdNetwork::isReady(const std::string& placement) const {
  // Both must hold: with `ready` set, the default "rewardedVideo" is ready and another placement
  // is not.
  return ready && placement == readyPlacement;
}

void FakeSecondaryAdNetwork::show() {
  calls_.push_back("secondary show");
}

void FakeSecondaryAdNetwork::show(const std::string& placement) {
  calls_.push_back("secondary show " + placement);
}

bool FakeReviewService::Step::isDone() const {
  return done;
}

bool FakeReviewService::Step::failed() const {
  return fails;
}

ReviewInfo FakeReviewService::Step::info() const {
  return {"fake"};
}

std::unique_ptr<ReviewManager> FakeReviewService::createManager() {
  return std::make_unique<Manager>(*this);
}

std::shared_ptr<ReviewRequest> FakeReviewService::Manager::requestReviewFlow() {
  // The step starts neither done nor failed. The test and the game share it, so setting `done` on
  // it is what the game sees when it next asks.
  service_.requests.push_back(std::make_shared<Step>());
  return service_.requests.back();
}

std::shared_ptr<ReviewLaunch> FakeReviewService::Manager::launchReviewFlow(const ReviewInfo&) {
  // Launches have their own list, so a test can let the request succeed and the launch fail.
  service_.launches.push_back(std::make_shared<Step>());
  return service_.launches.back();
}

}  // namespace sea::test
