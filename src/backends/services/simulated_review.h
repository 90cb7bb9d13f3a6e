#pragma once

#include "backends/services/ad_stage.h"
#include "host/review.h"

namespace sea {

// The store's review flow, simulated on the stage: a request completes after the load delay
// (failing when the fill says so); a launch shows the rating dialog in a window and completes
// when the player answers it, or completes after the same delay when headless.
class SimulatedReviewService final : public ReviewService {
 public:
  explicit SimulatedReviewService(AdStage& stage) : stage_(stage) {}
  std::unique_ptr<ReviewManager> createManager() override;

 private:
  AdStage& stage_;
};

}  // namespace sea
