#pragma once

#include <vector>

#include "runtime/scene_definition.h"

namespace sea {

// Mono samples from -1 to 1.
using Samples = std::vector<float>;

// A sound effect: the wave swept in frequency over its duration, shaped by a linear attack and
// release and an exponential decay, at its volume; each layer is such a tone too, added from its
// start. The clip lasts until its last tone ends.
Samples synthesiseClip(const SoundDef& sound, int sampleRate);

// One pass of a tune: each note in the tune's wave, softly plucked; rests are silent.
Samples synthesiseTune(const MusicDef& tune, int sampleRate);

// The gain of a volume in decibels: 0 dB is 1, -80 dB and below silent, above 0 dB is 1. A value
// that is not a number counts as 0 dB.
float musicGain(float decibels);

}  // namespace sea
