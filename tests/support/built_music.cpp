/*
 * Locates rendered tunes, reads their notes, decodes them to float samples and measures loudness.
 * Problems with a tune's files are recorded as non-fatal test failures, so callers still receive a
 * value.
 */
#include "support/built_music.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>

#include "backends/sdl/music_file.h"

namespace sea::test {

std::filesystem::path builtTunePath(const MusicDef& tune) {
  return std::filesystem::path(SEA_MUSIC_DIR) / tune.file;
}

nlohmann::json builtTuneNote(const MusicDef& tune) {
  std::filesystem::path note = builtTunePath(tune).replace_extension(".json");
  std::ifstream in(note);
  if (!in) {
    ADD_FAILURE() << "the build wrote no note " << note;
    // An empty object lets the caller go on after the recorded failure.
    return nlohmann::json::object();
  }
  return nlohmann::json::parse(in);
}

Samples builtTune(const MusicDef& tune, int rate) {
  DecodedMusic music = decodeMusicFile(builtTunePath(tune), rate);
  if (!music.error.empty()) ADD_FAILURE() << music.error;
  Samples out(music.samples.size());
  std::transform(music.samples.begin(), music.samples.end(), out.begin(),
                 [](std::int16_t v) { return static_cast<float>(v) * kPcm16Step; });
  return out;
}

double loudnessDb(const Samples& samples, int rate) {
  // A second-order Butterworth high-pass (bilinear transform).
  const double w = std::tan(std::numbers::pi * 100 / rate),
               norm = 1 / (1 + std::sqrt(2) * w + w * w);
  // Coefficients are already divided by the leading one, so the loop needs no division.
  const double b0 = norm, b1 = -2 * norm, b2 = norm;
  const double a1 = 2 * (w * w - 1) * norm, a2 = (1 - std::sqrt(2) * w + w * w) * norm;
  std::vector<double> power(samples.size());
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    double x = samples[i], y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    // Older values shift first; otherwise x2 and y2 would duplicate the newest sample.
    x2 = x1, x1 = x, y2 = y1, y1 = y;
    power[i] = y * y;
  }
  // A twentieth of a second: 2400 samples at 48000 Hz.
  const std::size_t window = static_cast<std::size_t>(rate) / 20;
  double sum = 0, loudest = 0;
  for (std::size_t i = 0; i < power.size(); ++i) {
    sum += power[i];
    // Drops the sample leaving the window, keeping one running sum.
    if (i >= window) sum -= power[i - window];
    loudest = std::max(loudest, sum);
  }
  // The floor turns silence or empty input into -120 dB instead of a logarithm of zero.
  return 10 * std::log10(std::max(loudest / static_cast<double>(window), 1e-12));
}

}  // namespace sea::test
