#pragma once

namespace sea {

// What the simulated advertising networks and review flow have to offer.
enum class PrimaryFill { Loaded, None, ShowFails };
enum class SecondaryFill { Ready, None, VideoFails };
enum class ReviewFill { Ok, Fails };

struct AdFill {
  // Every load succeeds; none ever fills (each load fails); loads succeed but every show fails.
  PrimaryFill primary = PrimaryFill::Loaded;
  // Videos are ready after initialisation; none ever is; each video fails as it starts.
  SecondaryFill secondary = SecondaryFill::Ready;
  ReviewFill review = ReviewFill::Ok;

  // Nothing to offer from either network; the review flow still works.
  static AdFill none() { return {PrimaryFill::None, SecondaryFill::None, ReviewFill::Ok}; }
};

}  // namespace sea
