/*
 * Checks that SoundOption hands a volume to the mixer as it is, first by calling its SetBGM
 * operation directly, then through a slider in the scene that is bound to it. The direct test
 * reads the value back from the mixer, the slider test from the mixer events in the journal.
 */
#include "effects/sound_option.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "effects/scene_harness.h"
#include "runtime/event_journal.h"
#include "runtime/runtime.h"
#include "runtime/scene.h"

namespace sea::test {
namespace {

const char* const kScene = R"({
  "scene": "Sound",
  "mixers": {"Audio": {"BGMVol": 0}},
  "objects": [
    {"name": "Root", "rect": [0, 0, 1080, 1920]},
    {"name": "Volume", "parent": "Root", "rect": [100, 800, 800, 100],
     "slider": {"call": "SoundOption.SetBGM", "min": -80, "max": 0, "value": 0}}
  ],
  "controllers": [{"type": "SoundOption", "on": "Root", "fields": {"mixer": "Audio"}}]
})";

// Every mixer parameter the journal saw set, in order.
std::vector<std::pair<std::string, float>> mixerSets(EventJournal& journal) {
  std::vector<std::pair<std::string, float>> sets;
  // Taking the events empties the journal, so a second call returns just what was set in between.
  for (const auto& e : journal.take()) {
    if (e["type"] == "mixer") sets.emplace_back(e["parameter"], e["value"].get<float>());
  }
  return sets;
}

TEST(SoundOption, SetBGMPassesAnyValueToBGMVolUnchanged) {
  SceneHarness h(kScene);
  ControllerSlot* slot = h.runtime().controller("SoundOption");
  const OperationBinding* setBGM = slot->type->operation("SetBGM");
  ASSERT_TRUE(setBGM && setBGM->callWithNumber);
  auto* mixer = std::get<VolumeMixer*>(slot->type->field("mixer")->read(*slot->controller));

  // Several of these lie outside the slider's -80..0; the operation itself must not clamp or round
  // them.
  const float values[] = {-80.0f, -12.5f, 0.0f, 6.0f, -1000.0f, 1e-7f, 123456.0f};
  for (float v : values) {
    setBGM->callWithNumber(*slot->controller, v);
    EXPECT_EQ(mixer->getFloat("BGMVol"), v);
  }
  // NaN is not equal to itself, so it cannot go through the comparison in the loop.
  setBGM->callWithNumber(*slot->controller, std::numeric_limits<float>::quiet_NaN());
  EXPECT_TRUE(std::isnan(mixer->getFloat("BGMVol")));
}

TEST(SoundOption, TheSliderSetsTheVolumeItPoints) {
  SceneHarness h(kScene);
  // Drops what the start of the scene recorded, so that three presses give exactly three sets.
  h.journal().take();
  // The slider spans x 100..900 for -80..0 dB.
  h.runtime().press(100, 850);
  // (500 - 100) / 800 is half of the way, and half of the way from -80 to 0 is -40.
  h.runtime().press(500, 850);
  // Just short of the right end, so the value is a little under 0 and is compared with a
  // tolerance.
  h.runtime().press(899.99f, 850);
  auto sets = mixerSets(h.journal());
  ASSERT_EQ(sets.size(), 3u);
  EXPECT_EQ(sets[0], std::make_pair(std::string("BGMVol"), -80.0f));
  EXPECT_EQ(sets[1], std::make_pair(std::string("BGMVol"), -40.0f));
  EXPECT_NEAR(sets[2].second, 0.0f, 1e-3);
}

}  // namespace
}  // namespace sea::test
