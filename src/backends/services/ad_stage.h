#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "backends/services/ad_fill.h"
#include "backends/services/service_screen.h"
#include "runtime/event_journal.h"

namespace sea {

struct SimulationTiming {
  // A load, a network's initialisation, a review request.
  double loadSeconds = 1.0;
  // How long a full-screen advertisement runs before its reward or its end.
  double countdownSeconds = 5.0;
  // In a window or on the page the player closes panels and answers the rating dialog, and a
  // rewarded advertisement reports its reward when its countdown ends. Headless, the driver's
  // `ad` command ends a panel and the review flow finishes by itself.
  bool interactive = false;
  // Where the end of an interactive countdown comes from: a thread of its own, as a real
  // network's callback may (the window); or a timed callback on the game's own loop (the page,
  // whose event loop is its only thread).
  enum class Countdown { OwnThread, GameLoop };
  Countdown countdown = Countdown::OwnThread;
};

// How the driver ends the full-screen advertisement.
enum class AdEnding { Reward, Close, Fail, Finish, Skip };

// What the simulated services share: their clock, the work waiting for the game thread, the
// advertisement on screen, the banners, the rating dialog and the journal of every call.
//
// Work is tied to the life of the handle it belongs to and is dropped once that handle is gone,
// so no callback reaches a destroyed object.
class AdStage final : public ServiceControls {
 public:
  using Life = std::shared_ptr<const int>;
  using LifeRef = std::weak_ptr<const int>;
  static Life newLife() { return std::make_shared<const int>(0); }

  AdStage(AdFill fill, SimulationTiming timing, EventJournal& journal);
  ~AdStage() override;
  AdStage(const AdStage&) = delete;
  AdStage& operator=(const AdStage&) = delete;

  const AdFill& fill() const { return fill_; }
  const SimulationTiming& timing() const { return timing_; }
  EventJournal& journal() { return journal_; }

  // Game thread, at the start of each frame: runs the work that has come due, in order of due
  // time, then of posting. Work posted meanwhile waits for the next frame.
  void tick(double now);
  double now() const { return now_; }
  // Runs `work` on the game thread at the first tick `delay` seconds or more from now, unless
  // `owner` is gone by then. Safe from any thread.
  void after(double delay, LifeRef owner, std::function<void()> work);
  void post(LifeRef owner, std::function<void()> work) {
    after(0, std::move(owner), std::move(work));
  }

  // An `ad` event in the journal (game thread only).
  void note(const std::string& network, const std::string& call, const std::string& detail = {});

  // The full-screen advertisement: at most one at a time.
  struct Panel {
    ServiceScreen::Panel kind = ServiceScreen::Panel::None;
    LifeRef owner;
    // Ends it as the driver asks; an error text when it cannot end that way.
    std::function<std::string(AdEnding)> end;
    // Ends it when the player presses its close control.
    std::function<void()> close;
  };
  bool panelUp() const { return panel_.kind != ServiceScreen::Panel::None; }
  void putUp(Panel panel);
  // Takes the panel down, stopping its countdown first.
  void takeDown();
  // Takes the panel down if `owner` put it up (the handle is going away).
  void dropPanelOf(const Life& owner);
  // Ends the advertisement on screen as the driver asks; an error text, or empty.
  std::string end(AdEnding ending);
  bool countdownOver() const { return now_ - panelShownAt_ >= timing_.countdownSeconds; }

  // Runs `done` once the panel's countdown has run, unless the panel is taken down first: on a
  // thread of its own, or on the game thread at the first tick after, as the timing says.
  void startCountdown(std::function<void()> done);

  // Banners report whether they are on screen through a flag the stage reads.
  struct BannerState {
    bool top = false;
    bool loaded = false;
    bool shown = false;
  };
  void addBanner(const std::shared_ptr<BannerState>& banner);

  // The rating dialog; `answered` runs when the player answers it.
  void showRatingDialog(std::function<void()> answered);

  ServiceScreen screen() const override;
  void closePanel() override;
  void rate(int stars) override;
  std::optional<double> nextDue() const override;
  void setWake(std::function<void()> wake) override;

 private:
  struct Work {
    double due;
    long long order;
    LifeRef owner;
    std::function<void()> run;
  };
  void startCountdownThread(std::function<void()> done);
  void stopCountdown();

  const AdFill fill_;
  const SimulationTiming timing_;
  EventJournal& journal_;
  // Written by the game thread under workMutex_, read by posts from any thread under it.
  double now_ = 0;

  mutable std::mutex workMutex_;
  std::vector<Work> work_;
  std::function<void()> wake_;
  long long posted_ = 0;

  Panel panel_;
  double panelShownAt_ = 0;
  std::vector<std::weak_ptr<BannerState>> banners_;
  std::function<void()> ratingAnswered_;

  // What a countdown on the game loop belongs to: replaced when the panel goes.
  Life countdownLife_ = newLife();
  // A plain thread and a flag rather than std::jthread, which not every standard library has.
  std::mutex countdownMutex_;
  std::condition_variable countdownWake_;
  bool countdownStopped_ = false;  // under countdownMutex_
  std::thread countdown_;
};

}  // namespace sea
