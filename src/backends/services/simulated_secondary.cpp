/*
 * Simulates a video network driven by three flags. The first initialize() schedules the load that
 * sets ready_; show() then announces the start and puts up a panel, and end() turns the way it
 * ended into a result for the listeners. ready_ is not cleared by a show, so videos can follow one
 * another without a new load. Listeners are called through tell(), which posts to the stage, so
 * none runs inside the call that caused it.
 */
#include <algorithm>
#include <array>

#include "backends/services/simulated_ads.h"

namespace sea {
namespace {

constexpr const char* kNetwork = "secondary";
constexpr std::array<const char*, 2> kPlacements = {SimulatedSecondaryAdNetwork::kDefaultPlacement,
                                                    "rewardedVideo"};

bool knownPlacement(const std::string& id) {
  return std::find(kPlacements.begin(), kPlacements.end(), id) != kPlacements.end();
}

// Without a default case, a compiler can warn when a new result is added but not named here.
const char* resultName(ShowResult result) {
  switch (result) {
    case ShowResult::Failed:
      return "failed";
    case ShowResult::Skipped:
      return "skipped";
    case ShowResult::Finished:
      break;
  }
  return "finished";
}

}  // namespace

void SimulatedSecondaryAdNetwork::addListener(SecondaryAdListener& listener) {
  stage_.note(kNetwork, "addListener");
  // Keeps the bare address, so a listener must be removed before it is destroyed. One added twice
  // is called twice, and a single removal erases both entries.
  listeners_.push_back(&listener);
}

void SimulatedSecondaryAdNetwork::removeListener(SecondaryAdListener& listener) {
  stage_.note(kNetwork, "removeListener");
  std::erase(listeners_, &listener);
}

void SimulatedSecondaryAdNetwork::tell(const std::string& event, const std::string& detail,
                                       std::function<void(SecondaryAdListener&)> call) {
  stage_.post(life_, [this, event, detail, call = std::move(call)] {
    stage_.note(kNetwork, event, detail);
    // A listener may remove itself: call a copy of the list, skipping any removed meanwhile.
    const std::vector<SecondaryAdListener*> listeners = listeners_;
    // A listener added by one of these calls is not in the copy and first hears the next event.
    for (SecondaryAdListener* l : listeners) {
      if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) call(*l);
    }
  });
}

void SimulatedSecondaryAdNetwork::initialize(const std::string& gameId) {
  stage_.note(kNetwork, "initialize", gameId);
  if (initialised_) return;
  // Set before the delay, so a second call during loading does not schedule another load.
  initialised_ = true;
  stage_.after(stage_.timing().loadSeconds, life_, [this] {
    // Ends silently: no event is written, and since initialised_ stays set, calling initialize()
    // again does not retry.
    if (stage_.fill().secondary == SecondaryFill::None) return;
    ready_ = true;
    for (const char* placement : kPlacements) {
      std::string id = placement;
      tell("onReady", id, [id](SecondaryAdListener& l) { l.onAdsReady(id); });
    }
  });
}

bool SimulatedSecondaryAdNetwork::isReady() const {
  return isReady(kDefaultPlacement);
}

bool SimulatedSecondaryAdNetwork::isReady(const std::string& placementId) const {
  // A panel of the primary network counts too: while its interstitial is up, isReady("video") is
  // false and "video false" is journalled.
  bool ready = ready_ && !playing_ && !stage_.panelUp() && knownPlacement(placementId);
  stage_.note(kNetwork, "isReady", placementId + (ready ? " true" : " false"));
  return ready;
}

void SimulatedSecondaryAdNetwork::show() {
  show(kDefaultPlacement);
}

void SimulatedSecondaryAdNetwork::show(const std::string& placementId) {
  stage_.note(kNetwork, "show", placementId);
  // An unknown placement is reported first: show("bonus") gives "placement 'bonus' is not ready"
  // even while another video plays.
  std::string error =
      !ready_ || !knownPlacement(placementId)
          ? "placement '" + placementId + "' is not ready"
          : (playing_ || stage_.panelUp() ? "another advertisement is on screen" : "");
  if (!error.empty()) {
    tell("onError", error, [error](SecondaryAdListener& l) { l.onAdsError(error); });
    return;
  }
  tell("onStart", placementId,
       [placementId](SecondaryAdListener& l) { l.onAdsStart(placementId); });
  if (stage_.fill().secondary == SecondaryFill::VideoFails) {
    // playing_ is still false here, so end() leaves the stage's panel alone and only reports the
    // failure. Listeners are told of a start and then of a failed finish.
    end(placementId, AdEnding::Fail);
    return;
  }
  playing_ = true;
  AdStage::Panel panel;
  panel.kind = ServiceScreen::Panel::Video;
  panel.owner = life_;
  panel.end = [this, placementId](AdEnding ending) { return end(placementId, ending); };
  panel.close = [this, placementId] {
    // The same close control means finished once the countdown has run out and skipped before
    // that.
    end(placementId, stage_.countdownOver() ? AdEnding::Finish : AdEnding::Skip);
  };
  stage_.putUp(std::move(panel));
}

std::string SimulatedSecondaryAdNetwork::end(const std::string& placementId, AdEnding ending) {
  ShowResult result;
  switch (ending) {
    case AdEnding::Finish:
      result = ShowResult::Finished;
      break;
    case AdEnding::Skip:
      result = ShowResult::Skipped;
      break;
    case AdEnding::Fail:
      result = ShowResult::Failed;
      break;
    default:
      // Returns before any state changes, so the video keeps playing after an ending that does not
      // fit.
      return "the video on screen ends with finish, skip or fail";
  }
  if (playing_) stage_.takeDown();
  playing_ = false;
  tell("onFinish", placementId + " " + resultName(result),
       [placementId, result](SecondaryAdListener& l) { l.onAdsFinish(placementId, result); });
  return "";
}

}  // namespace sea
