/*
 * Checks sounds by measuring the samples they become. The synth tests fill in a sound definition,
 * render it to floats with synthesiseClip and read pitch from upward zero crossings and loudness
 * from the peak or rms of chosen sample ranges, so the expected values follow from arithmetic. The
 * mixer tests play 16-bit clips and tunes whose values are exact fractions of 32768 and compare
 * single output samples. A mixer keeps its state from one mix to the next, so the steps of those
 * tests depend on their order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "backends/portable/sound_mixer.h"
#include "backends/portable/synth.h"

namespace sea {
namespace {

// At 8 samples a millisecond, sample positions turn into times easily: 400 is 0.05 s and 4000 is
// 0.5 s.
constexpr int kRate = 8000;

// Upward zero crossings among the samples [from, to).
int crossings(const Samples& s, std::size_t from, std::size_t to) {
  int n = 0;
  // Starts one past from, since each step looks back at the sample before. Zero belongs to the
  // upper side, so -1, 0, 1 counts once.
  for (std::size_t i = from + 1; i < to; ++i)
    n += s[i - 1] < 0 && s[i] >= 0;
  return n;
}

// The end is cut to the clip's size, so the default reaches the last sample. A range with no
// samples in it gives 0.
float peak(const Samples& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
  float p = 0;
  for (std::size_t i = from; i < std::min(to, s.size()); ++i)
    p = std::max(p, std::abs(s[i]));
  return p;
}

TEST(Synth, AClipLastsItsDurationSweepsAndIsShapedByItsEnvelope) {
  SoundDef d;
  d.wave = "sine";
  d.frequency = 200;
  d.frequencyEnd = 800;
  d.duration = 0.5f;
  d.attack = 0.05f;
  d.release = 0.1f;
  d.volume = 0.4f;
  Samples s = synthesiseClip(d, kRate);
  ASSERT_EQ(s.size(), 4000u);
  EXPECT_LT(std::abs(s.front()), 1e-3) << "starts from silence";
  // The last 10 of the release's 800 samples: a straight fall would be down to 0.4 * 10 / 800 =
  // 0.005 here.
  EXPECT_LT(peak(s, 3990), 0.01f) << "released to silence";
  EXPECT_LT(peak(s, 0, 40), 0.4f * 0.2f) << "still in the attack after 5 ms";
  EXPECT_NEAR(peak(s), 0.4f, 0.01f) << "the volume is the peak";
  // An exponential sweep from 200 to 800 Hz: f(t) = 200 * 4^(2t), so 34.3 cycles from 0.05 to
  // 0.175 s and 68.7 from 0.3 to 0.425 s (a linear sweep would give 41.9 and 79.4).
  EXPECT_NEAR(crossings(s, 400, 1400), 34.3, 1.5);
  EXPECT_NEAR(crossings(s, 2400, 3400), 68.7, 1.5);
}

TEST(Synth, EveryWaveStaysWithinItsVolume) {
  for (const char* wave : {"sine", "square", "triangle", "saw", "noise", "hiss"}) {
    SoundDef d;
    d.wave = wave;
    d.frequency = d.frequencyEnd = 300;
    d.duration = 0.3f;
    d.volume = 0.5f;
    Samples s = synthesiseClip(d, kRate);
    EXPECT_LE(peak(s), 0.5f + 1e-4) << wave;
    EXPECT_GT(peak(s), 0.1f) << wave << " is audible";
  }
}

TEST(Synth, LayersAreAddedFromTheirStartAndTheClipLastsToTheLastOne) {
  SoundDef d;
  d.frequency = d.frequencyEnd = 500;
  d.duration = 0.2f;
  d.volume = 0.3f;
  SoundDef later = d;
  later.at = 0.3f;
  later.frequency = later.frequencyEnd = 1000;
  SoundDef over = d;
  // Starts 0.05 * 500 = 25 whole cycles after the first tone, so the two are in phase and their
  // peaks add up to 0.6. Both layers are copied from d before it is given any, so neither brings
  // layers of its own.
  over.at = 0.05f;
  d.layers = {later, over};
  Samples s = synthesiseClip(d, kRate);
  ASSERT_EQ(s.size(), 4000u) << "0.3 s + 0.2 s";
  EXPECT_NEAR(peak(s, 0, 400), 0.3f, 0.01f);
  EXPECT_NEAR(peak(s, 600, 1100), 0.6f, 0.01f) << "the layer from 0.05 s doubles the tone";
  // The overlapping layer ends at sample 2000 and the later one starts at 2400; 10 samples are
  // left out at either side.
  EXPECT_LT(peak(s, 2010, 2390), 1e-6f) << "silent from 0.25 s to 0.3 s";
  EXPECT_NEAR(crossings(s, 2450, 3550), 137.5, 2) << "1000 Hz from 0.3 s";
  EXPECT_NEAR(peak(s, 2400), 0.3f, 0.01f);
}

// Needs to > from, as it divides by the count. The sum is a double so that tens of thousands of
// small squares do not lose precision.
float rms(const Samples& s, std::size_t from, std::size_t to) {
  double sum = 0;
  for (std::size_t i = from; i < to; ++i)
    sum += s[i] * s[i];
  return static_cast<float>(std::sqrt(sum / static_cast<double>(to - from)));
}

TEST(Synth, AHissIsNoiseInABandAroundItsFrequencyAsLoudAtEveryFrequency) {
  // The highest band lies at 9000 Hz, which a rate of 8000 cannot hold: it carries nothing above
  // 4000 Hz.
  constexpr int kFine = 48000;
  float lowest = 1, loudest = 0;
  for (float frequency : {300.0f, 1000.0f, 3000.0f, 9000.0f}) {
    SoundDef d;
    d.wave = "hiss";
    d.frequency = d.frequencyEnd = frequency;
    d.duration = 1;
    d.volume = 1;
    // Measured from 0.1 to 0.9 s, clear of the attack and release. Those 0.8 s are the factor on
    // the frequency below: 1000 Hz should cross about 800 times, give or take 160.
    Samples s = synthesiseClip(d, kFine);
    // Noise in a band crosses zero upwards about as often as the band's centre frequency.
    EXPECT_NEAR(crossings(s, 4800, 43200), 0.8f * frequency, 0.2f * 0.8f * frequency)
        << frequency << " Hz";
    float level = rms(s, 4800, 43200);
    lowest = std::min(lowest, level);
    loudest = std::max(loudest, level);
  }
  EXPECT_GT(lowest, 0.2f);
  EXPECT_LT(loudest / lowest, 1.4f) << "the loudness follows the frequency";
}

TEST(Synth, ADecayFallsBySixtyDecibelsOverItsTime) {
  SoundDef d;
  d.frequency = d.frequencyEnd = 400;
  d.duration = 1;
  d.attack = d.release = 0;
  d.decay = 0.5f;
  d.volume = 0.5f;
  Samples s = synthesiseClip(d, kRate);
  // Once the softest attack is over (3 ms), at its level less the decay of those 3 ms.
  EXPECT_NEAR(peak(s, 24, 44), 0.5f * 0.959f, 0.005f);
  // 40 samples are two cycles of 400 Hz, so the range holds a crest. Halfway through the decay the
  // level is 10^(-30/20) = 0.0316 of the volume.
  EXPECT_NEAR(peak(s, 2000, 2040), 0.5f * 0.0316f, 0.002f) << "-30 dB at 0.25 s";
  EXPECT_NEAR(peak(s, 4000, 4040), 0.5f * 0.001f, 0.0002f) << "-60 dB at 0.5 s";
}

TEST(Synth, NoiseLayersAreNotCopiesOfOneAnother) {
  SoundDef d;
  d.wave = "noise";
  d.frequency = d.frequencyEnd = 4000;
  d.duration = 0.1f;
  d.attack = d.release = 0;
  SoundDef again = d;
  again.at = 0.1f;
  d.layers = {again};
  Samples s = synthesiseClip(d, kRate);
  ASSERT_EQ(s.size(), 1600u);
  int same = 0;
  // The second burst starts at 0.1 s, sample 800, so equal indices compare the same moment of each
  // burst. A repeated sequence would match 800 times; a few chance matches are allowed.
  for (std::size_t i = 0; i < 800; ++i)
    same += std::abs(s[i] - s[800 + i]) < 1e-6f;
  EXPECT_LT(same, 10) << "the second burst repeats the first";
}

TEST(Synth, MusicGainFollowsDecibels) {
  struct Case {
    float decibels, gain;
  };
  // Gain is 10^(dB/20), capped at 1 above 0 dB and exactly 0 from -80 dB down. The tolerance of
  // 1e-5 is fine enough to tell the 1e-4 just above that floor from silence. NaN gives full
  // volume.
  const Case cases[] = {{0, 1},
                        {-6.0206f, 0.5f},
                        {-20, 0.1f},
                        {-79.9f, 1.0e-4f},
                        {-80, 0},
                        {-200, 0},
                        {12, 1},
                        {std::nanf(""), 1},
                        {-std::numeric_limits<float>::infinity(), 0}};
  for (const Case& c : cases)
    EXPECT_NEAR(musicGain(c.decibels), c.gain, 1e-5) << c.decibels << " dB";
}

TEST(SoundMixer, ClipsOverlapOnFreeChannelsAndTheOldestMakesWay) {
  Pcm16 one(100, 8192), other(50, 16384);  // 0.25 and 0.5
  SoundMixer mixer(2);
  mixer.play(one);
  mixer.play(one);
  float out[10] = {};
  mixer.mix(out, 10);
  EXPECT_FLOAT_EQ(out[0], 0.5f) << "two plays of a clip overlap";
  EXPECT_EQ(mixer.busyChannels(), 2u);

  mixer.play(other);  // both channels busy: replaces the first play
  std::fill(std::begin(out), std::end(out), 0.0f);
  mixer.mix(out, 10);
  // The remaining play of one gives 0.25 and other adds 0.5. Had the new clip been dropped, this
  // would still be 0.5.
  EXPECT_FLOAT_EQ(out[0], 0.75f);

  // Longer than what is left of either clip: 80 samples of one and 40 of other.
  std::vector<float> rest(200, 0.0f);
  mixer.mix(rest.data(), rest.size());
  EXPECT_EQ(mixer.busyChannels(), 0u) << "finished clips free their channels";
  EXPECT_FLOAT_EQ(rest.back(), 0.0f);
}

TEST(SoundMixer, TunesLoopKeepTheirPlaceAndFollowTheMusicGain) {
  HeldTune a({4096, 8192, 12288}), b({-32768, -32768});  // 0.125, 0.25, 0.375; -1
  SoundMixer mixer;
  mixer.setMusic({&a});
  float out[4] = {};
  mixer.mix(out, 4);
  EXPECT_FLOAT_EQ(out[3], 0.125f) << "looped to its start";

  // Four samples of a three-sample tune leave a at index 1, so its next sample is 0.25.
  mixer.setMusic({&a, &b});  // a keeps its place, b starts
  std::fill(std::begin(out), std::end(out), 0.0f);
  mixer.mix(out, 1);
  EXPECT_FLOAT_EQ(out[0], 0.25f - 1);

  mixer.setMusicGain(0.5f);
  // Four samples long, so the clip is still sounding in each of the three one-sample mixes that
  // follow.
  Pcm16 clip(4, 8192);
  mixer.play(clip);
  std::fill(std::begin(out), std::end(out), 0.0f);
  mixer.mix(out, 1);
  EXPECT_FLOAT_EQ(out[0], (0.375f - 1) * 0.5f + 0.25f) << "the gain is the music's alone";

  mixer.setMusic({});
  std::fill(std::begin(out), std::end(out), 0.0f);
  mixer.mix(out, 1);
  EXPECT_FLOAT_EQ(out[0], 0.25f);

  // The gain of 0.5 set earlier outlasts the change of tunes.
  mixer.setMusic({&a});
  std::fill(std::begin(out), std::end(out), 0.0f);
  mixer.mix(out, 1);
  EXPECT_FLOAT_EQ(out[0], 0.125f * 0.5f + 0.25f) << "a tune heard again starts at its beginning";
}

}  // namespace
}  // namespace sea
