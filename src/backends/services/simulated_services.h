#pragma once

#include "backends/services/ad_stage.h"
#include "backends/services/simulated_ads.h"
#include "backends/services/simulated_review.h"

namespace sea {

// The two advertising networks and the review flow, simulated on one stage.
struct SimulatedServices {
  SimulatedServices(AdFill fill, SimulationTiming timing, EventJournal& journal)
      : stage(fill, timing, journal) {}

  AdStage stage;
  SimulatedPrimaryAdNetwork primary{stage};
  SimulatedSecondaryAdNetwork secondary{stage};
  SimulatedReviewService review{stage};
};

}  // namespace sea
