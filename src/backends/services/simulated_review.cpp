/*
 * Simulates the review flow as two steps that the game polls. Each call creates a Progress shared
 * by the object returned and by a callback given to the stage; the callback fills it in and the
 * game reads it through isDone() and failed(). Nothing is pushed to the game.
 */
#include "backends/services/simulated_review.h"

#include <nlohmann/json.hpp>

namespace sea {
namespace {

// Held by shared pointer on both sides, so the game may drop its request or launch before the
// callback runs.
struct Progress {
  bool done = false;
  bool failed = false;
};

class Request final : public ReviewRequest {
 public:
  explicit Request(std::shared_ptr<Progress> progress) : progress_(std::move(progress)) {}
  bool isDone() const override { return progress_->done; }
  bool failed() const override { return progress_->failed; }
  // The same whatever the outcome, so callers have to check isDone() and failed() themselves.
  ReviewInfo info() const override { return {"simulated-review"}; }

 private:
  std::shared_ptr<Progress> progress_;
};

class Launch final : public ReviewLaunch {
 public:
  explicit Launch(std::shared_ptr<Progress> progress) : progress_(std::move(progress)) {}
  bool isDone() const override { return progress_->done; }

 private:
  std::shared_ptr<Progress> progress_;
};

class Manager final : public ReviewManager {
 public:
  Manager(AdStage& stage, EventJournal& journal) : stage_(stage), journal_(journal) {}

  std::shared_ptr<ReviewRequest> requestReviewFlow() override {
    journal_.record({{"type", "review"}, {"call", "request"}});
    auto progress = std::make_shared<Progress>();
    // Uses the manager's stage and journal through `this`, hence the tie to life_. The fill is
    // read when the delay ends, not when the request is made.
    stage_.after(stage_.timing().loadSeconds, life_, [this, progress] {
      progress->failed = stage_.fill().review == ReviewFill::Fails;
      progress->done = true;
      journal_.record({{"type", "review"},
                       {"call", "request.done"},
                       {"result", progress->failed ? "failed" : "ok"}});
    });
    return std::make_shared<Request>(progress);
  }

  std::shared_ptr<ReviewLaunch> launchReviewFlow(const ReviewInfo&) override {
    journal_.record({{"type", "review"}, {"call", "launch"}});
    auto progress = std::make_shared<Progress>();
    // The dialog may outlive this manager: nothing of it is captured.
    auto finish = [&journal = journal_, progress] {
      progress->done = true;
      journal.record({{"type", "review"}, {"call", "launch.done"}});
    };
    // The dialog gets no life_, so its answer can still complete the launch after the manager is
    // gone; the journal must still exist then. The headless branch is tied to the manager's life.
    if (stage_.timing().interactive) {
      stage_.showRatingDialog(finish);
    } else {
      stage_.after(stage_.timing().loadSeconds, life_, finish);
    }
    return std::make_shared<Launch>(progress);
  }

 private:
  AdStage& stage_;
  EventJournal& journal_;
  AdStage::Life life_ = AdStage::newLife();
};

}  // namespace

std::unique_ptr<ReviewManager> SimulatedReviewService::createManager() {
  return std::make_unique<Manager>(stage_, stage_.journal());
}

}  // namespace sea
