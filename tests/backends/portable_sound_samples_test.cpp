#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "backends/portable/sound_mixer.h"
#include "backends/portable/sound_samples.h"
#include "backends/portable/synth.h"
#include "runtime/scene_loader.h"
#include "support/game_fixture.h"

namespace sea {
namespace {

constexpr int kRate = 8000;

TEST(Pcm16, ASampleIsRoundedToTheNearestStepAndClampedToFullScale) {
  struct Case {
    float sample;
    int held;
  };
  const float inf = std::numeric_limits<float>::infinity();
  const Case cases[] = {{0, 0},
                        {0.5f, 16384},
                        {-0.25f, -8192},
                        {0.49f * kPcm16Step, 0},
                        {0.51f * kPcm16Step, 1},
                        {-0.51f * kPcm16Step, -1},
                        {1000.6f * kPcm16Step, 1001},
                        {-1000.6f * kPcm16Step, -1001},
                        {1, 32767},
                        {-1, -32768},
                        {1.7f, 32767},
                        {-1.7f, -32768},
                        {inf, 32767},
                        {-inf, -32768},
                        {std::nanf(""), 0}};
  for (const Case& c : cases)
    EXPECT_EQ(toPcm16(c.sample), c.held) << c.sample;
  EXPECT_EQ(toPcm16(Samples{0.5f, -1.7f}), (Pcm16{16384, -32768}));
}

const SoundDef& soundNamed(const SceneDefinition& scene, const std::string& name) {
  auto it = std::find_if(scene.sounds.begin(), scene.sounds.end(),
                         [&](const SoundDef& s) { return s.name == name; });
  EXPECT_NE(it, scene.sounds.end()) << name;
  return *it;
}

// The game's loudest clips started one over another while a tune plays at a lower volume,
// mixed from 16-bit samples, against the same sounds summed as floats (as they were mixed when
// held as floats). Each sound held is at most half a step from its floats, so the mix is at most
// half a step times the gains of the sounds heard at that moment: within one step while a clip
// plays over the music, and never further off than rounding.
TEST(SoundMixer, SoundsHeldAs16BitMixWithinHalfAStepPerSoundOfTheirFloats) {
  const LoadedScene& scene = test::shippedScene(test::gameRegistry());
  struct Heard {
    Samples floats;
    Pcm16 held;
    std::size_t start;
  };
  std::vector<Heard> clips;
  std::size_t start = 0;
  for (const char* name : {"boom", "crash", "glassBreak", "chime", "glassBreak"}) {
    Samples floats = synthesiseClip(soundNamed(scene.definition, name), kRate);
    clips.push_back({floats, toPcm16(floats), start});
    start += 1200;
  }
  // A tone of a second and a half stands in for the tune, so that it loops within the mix.
  Samples tuneFloats(kRate * 3 / 2);
  for (std::size_t i = 0; i < tuneFloats.size(); ++i)
    tuneFloats[i] = 0.3f * std::sin(2 * 3.14159265f * 220 * static_cast<float>(i) / kRate);
  HeldTune tuneHeld(toPcm16(tuneFloats));
  const float gain = musicGain(-6);

  SoundMixer mixer;
  mixer.setMusicGain(gain);
  mixer.setMusic({&tuneHeld});
  constexpr std::size_t kBlock = 400, kFrames = 3 * kRate;
  Samples out(kFrames, 0.0f);
  for (std::size_t at = 0; at < kFrames; at += kBlock) {
    for (const Heard& clip : clips) {
      if (clip.start == at) mixer.play(clip.held);
    }
    mixer.mix(out.data() + at, kBlock);
  }

  std::size_t mostHeard = 0, offBound = 0;
  float furthest = 0, loudest = 0;
  for (std::size_t i = 0; i < kFrames; ++i) {
    float floats = tuneFloats[i % tuneFloats.size()] * gain;
    std::size_t heard = 0;
    for (const Heard& clip : clips) {
      if (i < clip.start || i - clip.start >= clip.floats.size()) continue;
      floats += clip.floats[i - clip.start];
      ++heard;
    }
    float bound = (0.5f * (static_cast<float>(heard) + gain) + 0.02f) * kPcm16Step;
    float off = std::abs(out[i] - floats);
    offBound += off > bound;
    if (heard <= 1) furthest = std::max(furthest, off);
    mostHeard = std::max(mostHeard, heard);
    loudest = std::max(loudest, std::abs(floats));
  }
  ASSERT_GE(mostHeard, 3u) << "the clips overlap";
  ASSERT_GT(loudest, 0.5f);
  EXPECT_EQ(offBound, 0u) << "samples further from the floats than rounding explains";
  EXPECT_LE(furthest, kPcm16Step) << "one clip over the music";
}

}  // namespace
}  // namespace sea
