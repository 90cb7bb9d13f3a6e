#pragma once

#include "host/log.h"
#include "host/primary_ads.h"
#include "host/review.h"
#include "host/save_store.h"
#include "host/secondary_ads.h"

namespace sea {

// The host services every controller may use. They outlive every scene load.
struct Services {
  Log& log;
  SaveStore& store;
  PrimaryAdNetwork& primaryAds;
  SecondaryAdNetwork& secondaryAds;
  ReviewService& review;
};

}  // namespace sea
