#include "backends/portable/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace sea {
namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
constexpr std::uint32_t kNoiseSeed = 0x5EA5EA;
// ln(1000): a decay of d seconds falls by 60 dB over d seconds.
constexpr float kSixtyDecibels = 6.9077553f;

// The band of a hiss: its width is the frequency over this.
constexpr float kHissQuality = 2;
constexpr float kHissGain = 0.54f;

enum class Wave { Sine, Square, Triangle, Saw, Noise, Hiss };

Wave waveNamed(const std::string& name) {
  if (name == "square") return Wave::Square;
  if (name == "triangle") return Wave::Triangle;
  if (name == "saw") return Wave::Saw;
  if (name == "noise") return Wave::Noise;
  if (name == "hiss") return Wave::Hiss;
  return Wave::Sine;
}

// A wave generator: one sample per call at the frequency given.
class Oscillator {
 public:
  Oscillator(Wave wave, int sampleRate, std::uint32_t seed = kNoiseSeed)
      : wave_(wave), rate_(static_cast<float>(sampleRate)), seed_(seed) {}

  float next(float frequency) {
    float p = phase_;
    phase_ += frequency / rate_;
    phase_ -= std::floor(phase_);
    switch (wave_) {
      case Wave::Sine:
        return std::sin(kTwoPi * p);
      case Wave::Square:
        return p < 0.5f ? 0.7f : -0.7f;
      case Wave::Triangle:
        return 4 * std::abs(p - 0.5f) - 1;
      case Wave::Saw:
        return 0.8f * (2 * p - 1);
      case Wave::Noise:
        return noise(frequency);
      case Wave::Hiss:
        return hiss(frequency);
    }
    return 0;
  }

 private:
  // Uniform white noise from -1 to 1.
  float white() {
    seed_ = seed_ * 1664525u + 1013904223u;
    return static_cast<float>(seed_ >> 8) / static_cast<float>(1 << 24) * 2 - 1;
  }

  // White noise through a one-pole low-pass at the frequency: low frequencies rumble.
  float noise(float cutoff) {
    float white = this->white();
    float k = 1 - std::exp(-kTwoPi * std::max(cutoff, 20.0f) / rate_);
    low_ += k * (white - low_);
    // The filter takes power away; give back most of it.
    return std::clamp(low_ / std::sqrt(k / (2 - k)) * 0.5f, -1.0f, 1.0f);
  }

  // White noise through two band-passes around the frequency (state-variable filters, stable up
  // to half the sample rate): a sweep moves the band, as in a swish or a rush of water.
  float hiss(float centre) {
    float fc = std::clamp(centre, 20.0f, 0.45f * rate_);
    float g = std::tan(std::numbers::pi_v<float> * fc / rate_);
    float out = white();
    for (BandPass& stage : bands_)
      out = stage.next(out, g);
    // The band passes a share of the white noise's power that grows with its width: the same
    // loudness as the low-passed noise at every frequency.
    float share = fc / rate_;
    return std::clamp(out * kHissGain / std::sqrt(share), -1.0f, 1.0f);
  }

  // One band-pass of unit gain at its centre (g = tan(pi fc / rate)).
  struct BandPass {
    float s1 = 0, s2 = 0;
    float next(float in, float g) {
      float k = 1 / kHissQuality;
      float a1 = 1 / (1 + g * (g + k)), a2 = g * a1, a3 = g * a2;
      float v3 = in - s2;
      float v1 = a1 * s1 + a2 * v3;
      float v2 = s2 + a2 * s1 + a3 * v3;
      s1 = 2 * v1 - s1;
      s2 = 2 * v2 - s2;
      return k * v1;
    }
  };

  Wave wave_;
  float rate_;
  float phase_ = 0;
  float low_ = 0;
  BandPass bands_[2];
  std::uint32_t seed_;
};

// Every tone fades in and out over at least these times: a sharper edge clicks.
constexpr float kSoftestAttack = 0.003f;
constexpr float kSoftestRelease = 0.008f;

// The level along an edge of the envelope, from 0 to 1: a raised cosine, which leaves silence
// and reaches its level without a corner.
float edge(float x) {
  return 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * std::clamp(x, 0.0f, 1.0f));
}

float envelope(float t, float attack, float release, float duration) {
  float up = edge(t / std::max(attack, kSoftestAttack));
  float down = edge((duration - t) / std::max(release, kSoftestRelease));
  return std::min(up, down);
}

std::size_t sampleCount(float seconds, int sampleRate) {
  return static_cast<std::size_t>(std::max(0.0f, seconds) * static_cast<float>(sampleRate));
}

// Adds one tone, from its start in the clip, to what `out` holds.
void addTone(const SoundDef& tone, float start, std::uint32_t seed, int sampleRate, Samples& out) {
  std::size_t first = sampleCount(start, sampleRate);
  std::size_t n = std::min(sampleCount(tone.duration, sampleRate), out.size() - first);
  Oscillator osc(waveNamed(tone.wave), sampleRate, seed);
  bool exponential = tone.frequency > 0 && tone.frequencyEnd > 0;
  for (std::size_t i = 0; i < n; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(sampleRate);
    float f = t / tone.duration;
    float frequency = exponential ? tone.frequency * std::pow(tone.frequencyEnd / tone.frequency, f)
                                  : tone.frequency + (tone.frequencyEnd - tone.frequency) * f;
    float level = envelope(t, tone.attack, tone.release, tone.duration) * tone.volume;
    if (tone.decay > 0) level *= std::exp(-kSixtyDecibels * t / tone.decay);
    out[first + i] += osc.next(frequency) * level;
  }
}

}  // namespace

Samples synthesiseClip(const SoundDef& sound, int sampleRate) {
  float length = sound.duration;
  for (const SoundDef& layer : sound.layers)
    length = std::max(length, layer.at + layer.duration);
  Samples out(sampleCount(length, sampleRate));
  addTone(sound, 0, kNoiseSeed, sampleRate, out);
  std::uint32_t seed = kNoiseSeed;
  for (const SoundDef& layer : sound.layers)
    addTone(layer, layer.at, ++seed, sampleRate, out);
  return out;
}

float musicGain(float decibels) {
  if (std::isnan(decibels)) return 1;
  if (decibels <= -80) return 0;
  return std::pow(10.0f, std::min(decibels, 0.0f) / 20);
}

}  // namespace sea
