/*
 * Converts float samples to 16-bit steps, one by one.
 */
#include "backends/portable/sound_samples.h"

#include <algorithm>
#include <cmath>

namespace sea {

std::int16_t toPcm16(float sample) {
  if (std::isnan(sample)) return 0;
  // A sample of 1.0 is 32768 steps, one too many for 16 bits, so it becomes 32767.
  float steps = std::clamp(sample / kPcm16Step, -32768.0f, 32767.0f);
  return static_cast<std::int16_t>(std::lround(steps));
}

Pcm16 toPcm16(const Samples& samples) {
  Pcm16 held(samples.size());
  std::transform(samples.begin(), samples.end(), held.begin(), [](float v) { return toPcm16(v); });
  return held;
}

}  // namespace sea
