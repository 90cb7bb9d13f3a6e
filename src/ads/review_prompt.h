#pragma once

#include <memory>

#include "host/class_builder.h"
#include "host/review.h"

namespace sea {

// Asks the store's review flow to let the player rate the game, once each time it starts: a
// request, then, if it succeeded, a launch. Each step waits across frames for the store.
class Review final : public SceneController {
 public:
  static ControllerClass describe();

  void Start() override;
  void Update() override;

 private:
  enum class Step { NotStarted, WaitingForRequest, WaitingForLaunch, Finished };

  Step step_ = Step::NotStarted;
  std::unique_ptr<ReviewManager> manager_;
  std::shared_ptr<ReviewRequest> request_;
  std::shared_ptr<ReviewLaunch> launch_;
};

// The review controller of the game's other mobile build: it does nothing when it starts.
class ReviewIos final : public SceneController {
 public:
  static ControllerClass describe() { return ClassBuilder<ReviewIos>("ReviewIos").build(); }
};

}  // namespace sea
