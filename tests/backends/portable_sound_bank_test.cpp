#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <thread>

#include "backends/portable/sound_bank.h"
#include "backends/portable/sound_mixer.h"
#include "backends/portable/synth.h"
#include "runtime/scene_loader.h"
#include "support/game_fixture.h"

namespace sea {
namespace {

constexpr int kRate = 8000;

// What the mixer puts out for a clip, from its start to past its end.
Samples mixed(const Pcm16& clip) {
  SoundMixer mixer;
  mixer.play(clip);
  Samples out(clip.size() + 64, 0.0f);
  mixer.mix(out.data(), out.size());
  return out;
}

// The game's clips made the first time they are asked for, by whichever of two threads asks
// first, against the same clips synthesised eagerly: a sound first heard after a late making is
// the whole clip, from its first sample (no gap, no cut-off start, no click), sample for sample,
// and within rounding of the floats it was synthesised in.
TEST(SoundBank, AClipMadeOnFirstUseByEitherThreadIsTheWholeClipAsMadeAhead) {
  const LoadedScene& scene = test::shippedScene(test::gameRegistry());
  SoundBank bank(scene.resources, scene.definition.music, kRate,
                 [](const MusicDef&) { return nullptr; });
  std::vector<const SoundClip*> clips;
  for (const auto& [name, clip] : scene.resources.clips)
    clips.push_back(clip.get());
  std::vector<const Pcm16*> byWorker(clips.size());
  std::thread worker([&] {
    for (std::size_t k = clips.size(); k-- > 0;)
      byWorker[k] = bank.clip(*clips[k]);
  });
  std::vector<const Pcm16*> byGame;
  for (const SoundClip* clip : clips)
    byGame.push_back(bank.clip(*clip));
  worker.join();
  for (std::size_t k = 0; k < clips.size(); ++k) {
    const auto& def = static_cast<const ClipResource&>(*clips[k]).def;
    EXPECT_EQ(byGame[k], byWorker[k]) << def.name << ": made once, shared";
    Samples floats = synthesiseClip(def, kRate);
    ASSERT_EQ(byGame[k]->size(), floats.size()) << def.name;
    Samples heard = mixed(*byGame[k]);
    EXPECT_EQ(heard, mixed(toPcm16(floats))) << def.name;
    floats.resize(heard.size(), 0.0f);
    float furthest = 0;
    for (std::size_t i = 0; i < heard.size(); ++i)
      furthest = std::max(furthest, std::abs(heard[i] - floats[i]));
    EXPECT_LE(furthest, 0.5f * kPcm16Step) << def.name;
  }
}

// A tune is loaded by the back-end's loader once, by the first to ask; one that cannot be had is
// silent, and a tune of another scene is not the bank's.
TEST(SoundBank, ATuneIsLoadedOnceWhenAskedForAndOnlyTheScenesOwnAreKnown) {
  const LoadedScene& scene = test::shippedScene(test::gameRegistry());
  std::vector<std::string> loaded;
  SoundBank bank(scene.resources, scene.definition.music, kRate, [&](const MusicDef& tune) {
    loaded.push_back(tune.name);
    return tune.name == "game" ? std::make_unique<HeldTune>(Pcm16{1, 2, 3}) : nullptr;
  });
  const MusicDef& tune = scene.definition.music.front();
  ASSERT_EQ(tune.name, "game");
  EXPECT_TRUE(bank.tuneWaiting(tune));
  EXPECT_FALSE(bank.tuneReady(tune));
  TuneStream* made = bank.tune(tune);
  ASSERT_NE(made, nullptr);
  Pcm16 heard(4);
  made->read(heard.data(), heard.size());
  EXPECT_EQ(heard, (Pcm16{1, 2, 3, 1}));
  EXPECT_TRUE(bank.tuneReady(tune));
  EXPECT_FALSE(bank.tuneWaiting(tune));
  EXPECT_EQ(bank.tune(tune), made);
  const MusicDef& ending = scene.definition.music.back();
  EXPECT_EQ(bank.tune(ending), nullptr) << "a tune that cannot be had is silent";
  EXPECT_TRUE(bank.tuneReady(ending)) << "and not waited for again";
  EXPECT_EQ(loaded, (std::vector<std::string>{"game", "ending"}));

  MusicDef stranger = tune;
  EXPECT_EQ(bank.tune(stranger), nullptr);
  EXPECT_FALSE(bank.tuneWaiting(stranger)) << "a tune of no scene of the bank is never waited for";
}

}  // namespace
}  // namespace sea
