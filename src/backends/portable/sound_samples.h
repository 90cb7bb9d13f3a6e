#pragma once

#include <cstdint>
#include <vector>

namespace sea {

// Mono samples from -1 to 1, as sound is synthesised.
using Samples = std::vector<float>;

// Mono 16-bit signed samples, as sound is held for playing: half the memory of floats. Full
// scale is 32768 steps each way.
using Pcm16 = std::vector<std::int16_t>;

// One step of a 16-bit sample, on the scale of -1 to 1.
constexpr float kPcm16Step = 1.0f / 32768;

// A sample from -1 to 1 as held: rounded to the nearest step, clamped to full scale beyond it;
// a value that is not a number is silence.
std::int16_t toPcm16(float sample);
Pcm16 toPcm16(const Samples& samples);

}  // namespace sea
