#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "backends/portable/synth.h"
#include "runtime/scene_loader.h"
#include "support/built_music.h"
#include "support/game_fixture.h"

namespace sea {
namespace {

constexpr int kRate = 48000;

float peak(const Samples& s) {
  float p = 0;
  for (float v : s)
    p = std::max(p, std::abs(v));
  return p;
}

const SceneDefinition& game() {
  return test::shippedScene(test::gameRegistry()).definition;
}

TEST(GameSounds, EveryOneIsAudibleAndStaysBelowFullScaleOverTheMusic) {
  float loudestTune = 0;
  for (const MusicDef& tune : game().music)
    loudestTune = std::max(loudestTune, peak(test::builtTune(tune, kRate)));
  ASSERT_FALSE(game().sounds.empty());
  for (const SoundDef& sound : game().sounds) {
    Samples s = synthesiseClip(sound, kRate);
    EXPECT_LE(peak(s) + loudestTune, 0.98f) << sound.name << " clips over the music";
    EXPECT_GT(peak(s), 0.1f) << sound.name << " is hardly audible";
  }
}

// Each sound is about as loud as the music where both are loudest: none drowns the music, none
// is lost under it.
TEST(GameSounds, EveryOneIsAboutAsLoudAsTheMusic) {
  constexpr double kWithin = 3;
  double music = 0;
  for (const MusicDef& tune : game().music) {
    double tuneLoudness = test::loudnessDb(test::builtTune(tune, kRate), kRate);
    std::printf("%-14s %6.1f dB\n", tune.name.c_str(), tuneLoudness);
    music += tuneLoudness / static_cast<double>(game().music.size());
  }
  for (const SoundDef& sound : game().sounds) {
    Samples s = synthesiseClip(sound, kRate);
    double loudness = test::loudnessDb(s, kRate);
    std::printf("%-14s %6.1f dB (%+.1f), peak %.2f\n", sound.name.c_str(), loudness,
                loudness - music, peak(s));
    EXPECT_NEAR(loudness, music, kWithin) << sound.name;
  }
}

// A tone that starts or stops away from silence clicks, wherever it lies in its clip: each
// tone is heard alone from its start to its end.
TEST(GameSounds, EveryToneStartsAndEndsInSilence) {
  constexpr float kClick = 0.005f;  // -46 dB of full scale
  for (const SoundDef& sound : game().sounds) {
    std::vector<SoundDef> tones = {sound};
    tones[0].layers.clear();
    for (SoundDef layer : sound.layers) {
      layer.at = 0;
      tones.push_back(layer);
    }
    for (std::size_t k = 0; k < tones.size(); ++k) {
      Samples s = synthesiseClip(tones[k], kRate);
      std::string tone = sound.name + (k ? " layer " + std::to_string(k - 1) : "");
      EXPECT_LT(std::abs(s.front()), kClick) << tone << " starts with a click";
      EXPECT_LT(std::abs(s.back()), kClick) << tone << " ends with a click";
    }
  }
}

// What a sound is like, in 20 ms frames: its loudness (dB below its loudest frame, down to
// -60) and its pitch (upward zero crossings a second).
struct Likeness {
  std::vector<float> level, pitch;
};

Likeness likeness(const Samples& s) {
  constexpr std::size_t kFrame = kRate / 50;
  Likeness like;
  for (std::size_t from = 0; from < s.size(); from += kFrame) {
    std::size_t to = std::min(s.size(), from + kFrame);
    double power = 0;
    int crossings = 0;
    for (std::size_t i = from; i < to; ++i) {
      power += s[i] * s[i];
      crossings += i > from && s[i - 1] < 0 && s[i] >= 0;
    }
    auto n = static_cast<double>(to - from);
    like.level.push_back(static_cast<float>(10 * std::log10(power / n + 1e-12)));
    like.pitch.push_back(static_cast<float>(crossings * kRate / n));
  }
  float loudest = *std::max_element(like.level.begin(), like.level.end());
  for (float& level : like.level)
    level = std::max(-60.0f, level - loudest);
  return like;
}

// Sounds alike: about as long, the same rise and fall of loudness within 3 dB on average, and
// the same pitch within a fifth of an octave on average where both are loud.
bool alike(const Likeness& a, const Likeness& b) {
  float length = static_cast<float>(a.level.size()) / static_cast<float>(b.level.size());
  if (length < 0.8f || length > 1.25f) return false;
  std::size_t frames = std::max(a.level.size(), b.level.size());
  float levels = 0, pitches = 0;
  int loud = 0;
  for (std::size_t i = 0; i < frames; ++i) {
    float la = i < a.level.size() ? a.level[i] : -60, lb = i < b.level.size() ? b.level[i] : -60;
    levels += std::abs(la - lb);
    if (la > -40 && lb > -40) {
      pitches += std::abs(std::log2((a.pitch[i] + 50) / (b.pitch[i] + 50)));
      ++loud;
    }
  }
  return levels / static_cast<float>(frames) < 3 && loud > 0 &&
         pitches / static_cast<float>(loud) < 0.2f;
}

TEST(GameSounds, NoTwoAreAlike) {
  const std::vector<SoundDef>& sounds = game().sounds;
  std::vector<Likeness> likes;
  for (const SoundDef& sound : sounds)
    likes.push_back(likeness(synthesiseClip(sound, kRate)));
  for (std::size_t a = 0; a < sounds.size(); ++a) {
    for (std::size_t b = a + 1; b < sounds.size(); ++b)
      EXPECT_FALSE(alike(likes[a], likes[b])) << sounds[a].name << " and " << sounds[b].name;
  }
  Samples quieter = synthesiseClip(sounds.front(), kRate);
  for (float& v : quieter)
    v *= 0.5f;
  EXPECT_TRUE(alike(likes.front(), likeness(quieter))) << "the same sound, quieter";
}

// Each slot plays for what its step does, so no two slots share a clip.
TEST(GameSounds, EachSoundSlotOfTheItemPlaysAClipOfItsOwn) {
  auto item = std::find_if(game().controllers.begin(), game().controllers.end(),
                           [](const ControllerDef& c) { return c.type == "Item"; });
  ASSERT_NE(item, game().controllers.end());
  std::map<std::string, std::string> slotOf;
  for (int n = 0; n < 42; ++n) {
    std::string slot = n ? "se" + std::to_string(n) : "se";
    auto field = item->fields.find(slot);
    ASSERT_NE(field, item->fields.end()) << slot;
    auto [other, fresh] = slotOf.emplace(field->second.get<std::string>(), slot);
    EXPECT_TRUE(fresh) << slot << " plays " << other->first << " as " << other->second << " does";
  }
}

}  // namespace
}  // namespace sea
