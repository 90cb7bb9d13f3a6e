#pragma once

#include "host/forward.h"

namespace sea {

// Objects over the whole game: the white covers and the dark cover shown while a timed sequence
// or a transition runs, and the carriers of the interstitial and banner advertisements.
struct Overlays {
  SceneObject* White = nullptr;
  SceneObject* WhiteOp = nullptr;
  SceneObject* Black = nullptr;
  SceneObject* InterstiAd = nullptr;
  SceneObject* AdBanner = nullptr;
};

}  // namespace sea
