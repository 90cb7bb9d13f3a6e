/*
 * Simulates the primary advertising network: rewarded advertisements, interstitials and banners
 * that load after a delay and, but for banners, cover the screen as a panel of the shared
 * `AdStage`. The game subscribes, loads and, once loaded, shows; the stage then calls the panel's
 * `end` or `close`, which takes it down and posts the closing callback. Delayed and posted work is
 * tied to the advertisement's `life_`. The reward is the exception: it may come straight from the
 * countdown's thread, which is why `RewardedCore` has a lock.
 */
#include <mutex>

#include "backends/services/simulated_ads.h"

namespace sea {
namespace {

using Panel = ServiceScreen::Panel;

constexpr const char* kNetwork = "primary";
constexpr const char* kRewardType = "coins";
constexpr double kRewardAmount = 10;

// Lists the handlers that are set, for the journal: with only `loaded` and `closed` given it
// returns "loaded,closed".
std::string subscribedNames(const RewardedAdHandlers& h) {
  std::string names;
  auto add = [&](bool has, const char* name) {
    if (has) names += (names.empty() ? "" : ",") + std::string(name);
  };
  add(static_cast<bool>(h.loaded), "loaded");
  add(static_cast<bool>(h.opening), "opening");
  add(static_cast<bool>(h.failedToShow), "failedToShow");
  add(static_cast<bool>(h.earnedReward), "earnedReward");
  add(static_cast<bool>(h.closed), "closed");
  return names;
}

// Calls a handler from a copy, after noting the callback: the handler may destroy the
// advertisement that holds it.
template <class Handler, class... Args>
void deliver(AdStage& stage, const std::string& call, Handler handler, Args&&... args) {
  stage.note(kNetwork, call, handler ? "" : "not subscribed");
  if (handler) handler(std::forward<Args>(args)...);
}

// The handlers of a rewarded advertisement, shared with a countdown (on a thread of its own in a
// window) that may deliver the reward while the game thread destroys the advertisement.
struct RewardedCore {
  // Guards all the fields below, which the game thread and the countdown both use.
  std::mutex mutex;
  RewardedAdHandlers handlers;
  bool alive = true;
  // Set at the first delivery and not reset, so one advertisement gives its reward at most once,
  // whether the countdown or `end` comes first.
  bool rewarded = false;

  // Returns a copy taken under the lock, so that the handler itself runs with the lock released
  // and may subscribe again or destroy the advertisement.
  template <class M>
  M handler(M RewardedAdHandlers::*which) {
    std::lock_guard lock(mutex);
    return handlers.*which;
  }
  // Any thread. True when the reward reached a handler.
  bool reward() {
    // The lock is held during the handler's call, so the destructor waits for a reward under way
    // and none starts after it. The reward handler must therefore not subscribe to or destroy this
    // same advertisement, as both take this lock.
    std::lock_guard lock(mutex);
    // With no handler set, `rewarded` stays false, so a later call can still deliver the reward.
    if (!alive || rewarded || !handlers.earnedReward) return false;
    rewarded = true;
    handlers.earnedReward(kRewardType, kRewardAmount);
    return true;
  }
};

class SimRewardedAd final : public RewardedAd {
 public:
  SimRewardedAd(AdStage& stage, std::string unit) : stage_(stage), unit_(std::move(unit)) {}
  ~SimRewardedAd() override {
    {
      // The core may outlive the advertisement in the countdown's hands. Clearing `alive` under
      // the lock stops it from calling the game's handler from then on.
      std::lock_guard lock(core_->mutex);
      core_->alive = false;
    }
    stage_.dropPanelOf(life_);
  }

  void subscribe(RewardedAdHandlers handlers) override {
    stage_.note(kNetwork, "rewarded.subscribe", subscribedNames(handlers));
    std::lock_guard lock(core_->mutex);
    core_->handlers = std::move(handlers);
  }

  void load() override {
    stage_.note(kNetwork, "rewarded.load", unit_);
    stage_.after(stage_.timing().loadSeconds, life_, [this] {
      // The fill is read when the load completes, not when it was asked for, so a change during
      // the delay counts. A failed load is only noted in the journal and leaves `loaded_` as it
      // was.
      if (stage_.fill().primary == PrimaryFill::None) {
        stage_.note(kNetwork, "rewarded.onFailedToLoad", "no fill");
        return;
      }
      loaded_ = true;
      deliver(stage_, "rewarded.onLoaded", core_->handler(&RewardedAdHandlers::loaded));
    });
  }

  bool isLoaded() const override {
    stage_.note(kNetwork, "rewarded.isLoaded", loaded_ ? "true" : "false");
    return loaded_;
  }

  void show() override {
    stage_.note(kNetwork, "rewarded.show");
    // The first reason that applies is reported: an advertisement that is not loaded says so even
    // when another is on screen.
    std::string failure = !loaded_           ? "not loaded"
                          : stage_.panelUp() ? "another advertisement is on screen"
                          : stage_.fill().primary == PrimaryFill::ShowFails
                              ? "simulated show failure"
                              : "";
    if (!failure.empty()) {
      // One that fails to show is used up; one refused while another is up stays loaded.
      if (stage_.fill().primary == PrimaryFill::ShowFails) loaded_ = false;
      failToShow(failure);
      return;
    }
    // A rewarded advertisement is shown once.
    loaded_ = false;
    AdStage::Panel panel;
    panel.kind = Panel::Rewarded;
    // The owner lets `dropPanelOf` find this panel in the destructor; its callbacks hold `this`
    // and must not outlast the advertisement.
    panel.owner = life_;
    panel.end = [this](AdEnding ending) { return end(ending); };
    // Closed by the player: the countdown has delivered the reward if it has run.
    panel.close = [this] { end(AdEnding::Close); };
    stage_.putUp(std::move(panel));
    stage_.post(life_, [this] {
      deliver(stage_, "rewarded.onOpening", core_->handler(&RewardedAdHandlers::opening));
    });
    // Only an interactive stage counts down by itself; otherwise the reward comes when the panel
    // is ended with `AdEnding::Reward`.
    if (stage_.timing().interactive) {
      // Captures the shared core and the stage instead of `this`, since the countdown can still be
      // running when the advertisement is destroyed. The reward is delivered at once, while its
      // journal note is posted to the game thread.
      stage_.startCountdown([core = core_, stage = &stage_, life = AdStage::LifeRef(life_)] {
        if (core->reward()) stage->post(life, [stage] { noteReward(*stage); });
      });
    }
  }

 private:
  static void noteReward(AdStage& stage) {
    stage.note(kNetwork, "rewarded.onEarnedReward",
               std::to_string(static_cast<int>(kRewardAmount)) + " " + kRewardType);
  }

  // Posted rather than called, so that the handler does not run inside the game's own call to
  // `show`.
  void failToShow(const std::string& message) {
    stage_.post(life_, [this, message] {
      deliver(stage_, "rewarded.onFailedToShow", core_->handler(&RewardedAdHandlers::failedToShow),
              message);
    });
  }

  void postClosed() {
    stage_.post(life_, [this] {
      deliver(stage_, "rewarded.onClosed", core_->handler(&RewardedAdHandlers::closed));
    });
  }

  // Returns an empty string when the ending was carried out, or else a message saying which
  // endings fit; in that case the panel stays up.
  std::string end(AdEnding ending) {
    switch (ending) {
      case AdEnding::Reward:
        // Watched to the end: the reward, then the close.
        if (core_->reward()) noteReward(stage_);
        [[fallthrough]];
      case AdEnding::Close:
        stage_.takeDown();
        postClosed();
        return "";
      case AdEnding::Fail:
        stage_.takeDown();
        failToShow("simulated show failure");
        return "";
      default:
        return "the rewarded advertisement on screen ends with reward, close or fail";
    }
  }

  AdStage& stage_;
  std::string unit_;
  AdStage::Life life_ = AdStage::newLife();
  std::shared_ptr<RewardedCore> core_ = std::make_shared<RewardedCore>();
  bool loaded_ = false;
};

// Works like the rewarded advertisement but without a reward or countdown, so its handlers need no
// lock. They are read when a callback is delivered, so a later `subscribe` also applies to
// callbacks already posted.
class SimInterstitial final : public InterstitialAd {
 public:
  SimInterstitial(AdStage& stage, std::string unit) : stage_(stage), unit_(std::move(unit)) {}
  ~SimInterstitial() override { stage_.dropPanelOf(life_); }

  void subscribe(InterstitialHandlers handlers) override {
    stage_.note(kNetwork, "interstitial.subscribe");
    handlers_ = std::move(handlers);
  }

  void load() override {
    stage_.note(kNetwork, "interstitial.load", unit_);
    stage_.after(stage_.timing().loadSeconds, life_, [this] {
      if (stage_.fill().primary == PrimaryFill::None) {
        deliver(stage_, "interstitial.onFailedToLoad", handlers_.failedToLoad);
        return;
      }
      loaded_ = true;
      deliver(stage_, "interstitial.onLoaded", handlers_.loaded);
    });
  }

  bool isLoaded() const override {
    stage_.note(kNetwork, "interstitial.isLoaded", loaded_ ? "true" : "false");
    return loaded_;
  }

  void show() override {
    stage_.note(kNetwork, "interstitial.show");
    // A failure to show has no event the game listens to: nothing appears.
    if (!loaded_ || stage_.panelUp() || stage_.fill().primary == PrimaryFill::ShowFails) {
      // Whatever the reason, `loaded_` is left as it was, so a loaded interstitial can be shown
      // later even after a simulated show failure.
      stage_.note(kNetwork, "interstitial.onFailedToShow", "not subscribed");
      return;
    }
    loaded_ = false;
    AdStage::Panel panel;
    panel.kind = Panel::Interstitial;
    panel.owner = life_;
    panel.end = [this](AdEnding ending) { return end(ending); };
    panel.close = [this] { end(AdEnding::Close); };
    stage_.putUp(std::move(panel));
    stage_.post(life_, [this] { deliver(stage_, "interstitial.onOpening", handlers_.opening); });
  }

  void destroy() override {
    stage_.note(kNetwork, "interstitial.destroy");
    // Has to come before `life_` is replaced, as the panel is found by the life it was put up
    // with. The object stays usable: a new `load` runs under the new life.
    stage_.dropPanelOf(life_);
    // Nothing more reaches the game from this one.
    life_ = AdStage::newLife();
    loaded_ = false;
  }

 private:
  std::string end(AdEnding ending) {
    // Checked before anything is taken down, so that an ending that does not fit leaves the
    // interstitial on screen.
    if (ending != AdEnding::Close && ending != AdEnding::Fail)
      return "the interstitial on screen ends with close or fail";
    stage_.takeDown();
    if (ending == AdEnding::Fail) {
      stage_.note(kNetwork, "interstitial.onFailedToShow", "not subscribed");
      return "";
    }
    stage_.post(life_, [this] { deliver(stage_, "interstitial.onClosed", handlers_.closed); });
    return "";
  }

  AdStage& stage_;
  std::string unit_;
  AdStage::Life life_ = AdStage::newLife();
  InterstitialHandlers handlers_;
  bool loaded_ = false;
};

// A banner has no panel and no callbacks to the game. It only sets flags in a state shared with
// the stage, and its events go to the journal alone.
class SimBanner final : public BannerAd {
 public:
  SimBanner(AdStage& stage, std::string unit, BannerPosition position)
      : stage_(stage), unit_(std::move(unit)) {
    // The edge is set before the stage gets the state and does not change afterwards.
    state_->top = position == BannerPosition::Top;
    stage_.addBanner(state_);
  }
  ~SimBanner() override { stage_.note(kNetwork, "banner.destroy", where()); }

  void load() override {
    stage_.note(kNetwork, "banner.load", where());
    stage_.after(stage_.timing().loadSeconds, life_, [this] {
      if (stage_.fill().primary == PrimaryFill::None) {
        stage_.note(kNetwork, "banner.onFailedToLoad", where());
        return;
      }
      // `loaded` and `shown` are independent, so `show` may come before the load completes; the
      // banner is on screen once both are true.
      state_->loaded = true;
      stage_.note(kNetwork, "banner.onLoaded", where());
    });
  }
  void show() override {
    stage_.note(kNetwork, "banner.show", where());
    state_->shown = true;
  }
  void hide() override {
    stage_.note(kNetwork, "banner.hide", where());
    state_->shown = false;
  }

 private:
  std::string where() const { return state_->top ? "top" : "bottom"; }

  AdStage& stage_;
  std::string unit_;
  AdStage::Life life_ = AdStage::newLife();
  std::shared_ptr<AdStage::BannerState> state_ = std::make_shared<AdStage::BannerState>();
};

}  // namespace

std::unique_ptr<RewardedAd> SimulatedPrimaryAdNetwork::createRewardedAd(
    const std::string& adUnitId) {
  stage_.note(kNetwork, "rewarded.create", adUnitId);
  return std::make_unique<SimRewardedAd>(stage_, adUnitId);
}

std::unique_ptr<InterstitialAd> SimulatedPrimaryAdNetwork::createInterstitial(
    const std::string& adUnitId) {
  stage_.note(kNetwork, "interstitial.create", adUnitId);
  return std::make_unique<SimInterstitial>(stage_, adUnitId);
}

std::unique_ptr<BannerAd> SimulatedPrimaryAdNetwork::createBanner(const std::string& adUnitId,
                                                                  BannerPosition position) {
  // The edge goes into the event's name because the detail is taken by the ad unit.
  stage_.note(kNetwork,
              position == BannerPosition::Top ? "banner.create.top" : "banner.create.bottom",
              adUnitId);
  return std::make_unique<SimBanner>(stage_, adUnitId, position);
}

}  // namespace sea
