#pragma once

#include "backends/services/service_screen.h"

namespace sea::test {

// A grey canvas with a red control in its bottom right corner, where a banner laid over the
// canvas would cover it.
inline const char* const kServiceScene = R"({
  "scene": "Panels",
  "objects": [
    {"name": "Root", "rect": [0, 0, 1080, 1920], "draw": [{"rect": [0, 0, 1080, 1920], "color": "#303030"}]},
    {"name": "Corner", "parent": "Root", "rect": [900, 1800, 180, 120], "calls": [],
     "draw": [{"rect": [0, 0, 180, 120], "color": "#ff0000"}]}
  ]
})";

// What the services show with a banner above and one below the game.
inline ServiceScreen withBanners() {
  ServiceScreen s;
  s.topBanners = s.bottomBanners = 1;
  return s;
}

}  // namespace sea::test
