#pragma once

#include <optional>
#include <string>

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

// Parses "primary=loaded|none|showfail,secondary=ready|none|fail,review=ok|fail" into `out`; a
// part left out keeps its value. An error text on failure, starting with `source` (where the
// text came from: the `--ads` option, the page's address).
std::optional<std::string> parseAdFill(const std::string& text, AdFill& out,
                                       const std::string& source = "--ads");

}  // namespace sea
