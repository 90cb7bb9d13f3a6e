/*
 * Keeps the shared state of the simulated ads and review flow, and runs their delayed work on the
 * game thread. after() queues work from any thread and wakes the loop; tick() moves the clock on
 * and runs what is due. screen() and nextDue() tell the window what to show and when to wake.
 */
#include "backends/services/ad_stage.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>

namespace sea {

AdStage::AdStage(AdFill fill, SimulationTiming timing, EventJournal& journal)
    : fill_(fill), timing_(timing), journal_(journal) {}

AdStage::~AdStage() {
  // A std::thread still joinable when destroyed ends the program, and this one uses the stage's
  // members.
  stopCountdown();
}

void AdStage::tick(double now) {
  std::vector<Work> due;
  {
    // Under the lock: a post from another thread reads the clock.
    std::lock_guard lock(workMutex_);
    now_ = now;
    // The slack absorbs rounding in sums of frame times.
    auto split = std::stable_partition(work_.begin(), work_.end(),
                                       [now](const Work& w) { return w.due > now + 1e-9; });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(work_.end()));
    // Due work leaves the list here and runs after the lock is released, since it may call
    // after(), which takes the same mutex.
    work_.erase(split, work_.end());
  }
  std::sort(due.begin(), due.end(), [](const Work& a, const Work& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  for (Work& w : due) {
    // Held while the work runs: a handler may destroy the handle it belongs to.
    if (Life alive = w.owner.lock()) w.run();
  }
}

void AdStage::after(double delay, LifeRef owner, std::function<void()> work) {
  std::lock_guard lock(workMutex_);
  work_.push_back({now_ + delay, posted_++, std::move(owner), std::move(work)});
  // Called with the lock held, so the callback must not call back into after() or nextDue().
  if (wake_) wake_();
}

void AdStage::setWake(std::function<void()> wake) {
  std::lock_guard lock(workMutex_);
  wake_ = std::move(wake);
}

std::optional<double> AdStage::nextDue() const {
  std::optional<double> due;
  {
    std::lock_guard lock(workMutex_);
    for (const Work& w : work_)
      due = std::min(due.value_or(w.due), w.due);
  }
  if (panelUp() && !countdownOver()) {
    // The countdown shows whole seconds: the next one, or its end.
    double left = timing_.countdownSeconds - (now_ - panelShownAt_);
    // At 1.3 s into a 5 s countdown 3.7 s are left: ceil gives 4, less 1 is 3, so the next change
    // is 0.7 s away.
    double next = now_ + (left - (std::ceil(left) - 1));
    due = std::min(due.value_or(next), next);
  }
  return due;
}

void AdStage::note(const std::string& network, const std::string& call, const std::string& detail) {
  nlohmann::json e = {{"type", "ad"}, {"network", network}, {"call", call}};
  if (!detail.empty()) e["detail"] = detail;
  journal_.record(std::move(e));
}

void AdStage::putUp(Panel panel) {
  panel_ = std::move(panel);
  panelShownAt_ = now_;
}

void AdStage::takeDown() {
  stopCountdown();
  panel_ = {};
}

void AdStage::dropPanelOf(const Life& owner) {
  // Neither ordered before the other means one shared owner; this works even once the weak
  // reference has expired.
  if (panelUp() && !panel_.owner.owner_before(owner) && !owner.owner_before(panel_.owner)) {
    takeDown();
  }
}

std::string AdStage::end(AdEnding ending) {
  if (!panelUp()) return "no advertisement is on screen";
  // The ending may take the panel down and replace it: run a copy.
  auto end = panel_.end;
  return end(ending);
}

void AdStage::closePanel() {
  if (!panelUp()) return;
  auto close = panel_.close;
  close();
}

void AdStage::startCountdown(std::function<void()> done) {
  stopCountdown();
  if (timing_.countdown == SimulationTiming::Countdown::GameLoop) {
    after(timing_.countdownSeconds, countdownLife_, std::move(done));
  } else {
    startCountdownThread(std::move(done));
  }
}

void AdStage::startCountdownThread(std::function<void()> done) {
  auto wait = std::chrono::duration<double>(timing_.countdownSeconds);
  countdownStopped_ = false;
  countdown_ = std::thread([this, wait, done = std::move(done)] {
    std::unique_lock lock(countdownMutex_);
    // True when stopped, false when the time ran out. The flag covers stray wake-ups and a stop
    // that comes before the wait begins.
    bool stopped = countdownWake_.wait_for(lock, wait, [this] { return countdownStopped_; });
    lock.unlock();
    if (!stopped) done();
  });
}

void AdStage::stopCountdown() {
  // Expiring the old life makes tick() drop a game-loop countdown still queued.
  countdownLife_ = newLife();
  if (!countdown_.joinable()) return;
  {
    std::lock_guard lock(countdownMutex_);
    countdownStopped_ = true;
  }
  countdownWake_.notify_all();
  // `done` runs on this thread, so it must not take the panel down itself: a thread cannot join
  // itself.
  countdown_.join();
}

void AdStage::addBanner(const std::shared_ptr<BannerState>& banner) {
  std::erase_if(banners_, [](const auto& b) { return b.expired(); });
  banners_.push_back(banner);
}

void AdStage::showRatingDialog(std::function<void()> answered) {
  ratingAnswered_ = std::move(answered);
}

void AdStage::rate(int stars) {
  if (!ratingAnswered_) return;
  journal_.record({{"type", "review"}, {"call", "dialog.answered"}, {"stars", stars}});
  auto answered = std::move(ratingAnswered_);
  // Cleared before the call, so that `answered` may open another dialog without losing it.
  ratingAnswered_ = nullptr;
  answered();
}

ServiceScreen AdStage::screen() const {
  ServiceScreen s;
  s.panel = panel_.kind;
  if (panelUp()) s.secondsLeft = std::max(0.0, timing_.countdownSeconds - (now_ - panelShownAt_));
  for (const auto& weak : banners_) {
    auto b = weak.lock();
    if (!b || !b->loaded || !b->shown) continue;
    ++(b->top ? s.topBanners : s.bottomBanners);
  }
  s.ratingDialog = static_cast<bool>(ratingAnswered_);
  // Depends on the fill alone, not on whether a banner is showing.
  s.bannerStrips = fill_.primary == PrimaryFill::Loaded;
  return s;
}

}  // namespace sea
