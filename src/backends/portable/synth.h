#pragma once

#include "backends/portable/sound_samples.h"
#include "runtime/scene_definition.h"

namespace sea {

// A sound effect: the wave swept in frequency over its duration, shaped by an attack and a
// release (raised cosines of at least 3 and 8 ms, so that no edge clicks) and an exponential
// decay, at its volume; each layer is such a tone too, added from its start. The clip lasts
// until its last tone ends.
Samples synthesiseClip(const SoundDef& sound, int sampleRate);

// The gain of a volume in decibels: 0 dB is 1, -80 dB and below silent, above 0 dB is 1. A value
// that is not a number counts as 0 dB.
float musicGain(float decibels);

}  // namespace sea
