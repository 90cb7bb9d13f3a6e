#pragma once

#include "backends/portable/sound_samples.h"
#include "runtime/scene_definition.h"

namespace sea {

// A sound effect: the wave swept in frequency over its duration, shaped by a linear attack and
// release and an exponential decay, at its volume; each layer is such a tone too, added from its
// start. The clip lasts until its last tone ends.
Samples synthesiseClip(const SoundDef& sound, int sampleRate);

// One pass of a tune: each note in the tune's wave, softly plucked; rests are silent.
Samples synthesiseTune(const MusicDef& tune, int sampleRate);
// The same, held as 16-bit samples as it is made: no pass of the tune in floats is kept.
Pcm16 synthesiseTunePcm16(const MusicDef& tune, int sampleRate);

// The gain of a volume in decibels: 0 dB is 1, -80 dB and below silent, above 0 dB is 1. A value
// that is not a number counts as 0 dB.
float musicGain(float decibels);

}  // namespace sea
