#include "backends/portable/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace sea {
namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

enum class Wave { Sine, Square, Triangle, Saw, Noise };

Wave waveNamed(const std::string& name) {
  if (name == "square") return Wave::Square;
  if (name == "triangle") return Wave::Triangle;
  if (name == "saw") return Wave::Saw;
  if (name == "noise") return Wave::Noise;
  return Wave::Sine;
}

// A wave generator: one sample per call at the frequency given.
class Oscillator {
 public:
  Oscillator(Wave wave, int sampleRate) : wave_(wave), rate_(static_cast<float>(sampleRate)) {}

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
    }
    return 0;
  }

 private:
  // White noise through a one-pole low-pass at the frequency: low frequencies rumble.
  float noise(float cutoff) {
    seed_ = seed_ * 1664525u + 1013904223u;
    float white = static_cast<float>(seed_ >> 8) / static_cast<float>(1 << 24) * 2 - 1;
    float k = 1 - std::exp(-kTwoPi * std::max(cutoff, 20.0f) / rate_);
    low_ += k * (white - low_);
    // The filter takes power away; give back most of it.
    return std::clamp(low_ / std::sqrt(k / (2 - k)) * 0.5f, -1.0f, 1.0f);
  }

  Wave wave_;
  float rate_;
  float phase_ = 0;
  float low_ = 0;
  std::uint32_t seed_ = 0x5EA5EA;
};

float ramp(float t, float attack, float release, float duration) {
  float up = attack > 0 ? std::min(1.0f, t / attack) : 1.0f;
  float down = release > 0 ? std::min(1.0f, (duration - t) / release) : 1.0f;
  return std::max(0.0f, std::min(up, down));
}

float noteFrequency(int midi) {
  return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

}  // namespace

Samples synthesiseClip(const SoundDef& sound, int sampleRate) {
  auto n =
      static_cast<std::size_t>(std::max(0.0f, sound.duration) * static_cast<float>(sampleRate));
  Samples out(n);
  Oscillator osc(waveNamed(sound.wave), sampleRate);
  bool exponential = sound.frequency > 0 && sound.frequencyEnd > 0;
  for (std::size_t i = 0; i < n; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(sampleRate);
    float f = t / sound.duration;
    float frequency = exponential
                          ? sound.frequency * std::pow(sound.frequencyEnd / sound.frequency, f)
                          : sound.frequency + (sound.frequencyEnd - sound.frequency) * f;
    out[i] =
        osc.next(frequency) * ramp(t, sound.attack, sound.release, sound.duration) * sound.volume;
  }
  return out;
}

Samples synthesiseTune(const MusicDef& tune, int sampleRate) {
  Samples out;
  Oscillator osc(waveNamed(tune.wave), sampleRate);
  float beat = 60.0f / std::max(tune.tempo, 1.0f);
  for (const auto& [midi, beats] : tune.notes) {
    float length = beats * beat;
    auto n = static_cast<std::size_t>(length * static_cast<float>(sampleRate));
    float frequency = midi > 0 ? noteFrequency(midi) : 0;
    float release = std::min(0.08f, length / 2);
    for (std::size_t i = 0; i < n; ++i) {
      float t = static_cast<float>(i) / static_cast<float>(sampleRate);
      float pluck = 0.55f + 0.45f * std::exp(-3 * t);
      float v = osc.next(frequency) * ramp(t, 0.01f, release, length) * pluck * tune.volume;
      out.push_back(midi > 0 ? v : 0.0f);
    }
  }
  return out;
}

float musicGain(float decibels) {
  if (std::isnan(decibels)) return 1;
  if (decibels <= -80) return 0;
  return std::pow(10.0f, std::min(decibels, 0.0f) / 20);
}

}  // namespace sea
