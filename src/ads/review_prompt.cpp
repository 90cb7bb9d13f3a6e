/*
 * Drives a two-stage exchange with the review service as a state machine. Start sends the request,
 * and Update polls whichever stage is pending, returning at once until it is done.
 */
#include "ads/review_prompt.h"

#include "host/class_builder.h"

namespace sea {

ControllerClass Review::describe() {
  return ClassBuilder<Review>("Review").build();
}

void Review::Start() {
  manager_ = reviewService().createManager();
  request_ = manager_->requestReviewFlow();
  step_ = Step::WaitingForRequest;
}

void Review::Update() {
  switch (step_) {
    case Step::WaitingForRequest:
      if (!request_->isDone()) return;
      // A failed request ends it silently; the launch's own result is never looked at.
      if (request_->failed()) {
        step_ = Step::Finished;
        return;
      }
      // The request's info is read after it is done and has not failed; step_ changes in the same
      // call, so the launch isn't repeated.
      launch_ = manager_->launchReviewFlow(request_->info());
      step_ = Step::WaitingForLaunch;
      return;
    case Step::WaitingForLaunch:
      if (launch_->isDone()) step_ = Step::Finished;
      return;
    case Step::NotStarted:
    case Step::Finished:
      return;
  }
}

}  // namespace sea
