#include <gtest/gtest.h>

#include "app/controller_types.h"
#include "backends/sdl/audio.h"
#include "runtime/controller_registry.h"
#include "support/game_fixture.h"
#include "support/process.h"
#include "support/window_session.h"

namespace sea::test {
namespace {

class Lines final : public Log {
 public:
  void info(std::string_view) override {}
  void warning(std::string_view text) override { warnings.emplace_back(text); }
  std::vector<std::string> warnings;
};

TEST(SdlAudio, WithoutAnAudioDeviceItWarnsOnceAndPlaysSilently) {
  ControllerRegistry registry(controllerTypes());
  Diagnostics problems;
  auto scene = loadSceneText(R"({"scene": "Quiet",
      "sounds": [{"name": "tap", "duration": 0.1}],
      "music": [{"name": "tune", "carrier": "Root", "file": "tune.mp3"}],
      "objects": [{"name": "Root", "rect": [0, 0, 10, 10]}]})",
                             "quiet.json", ".", registry, problems);
  ASSERT_TRUE(scene) << problems.report();
  ScopedEnv driver("SDL_AUDIODRIVER", "none");
  Lines log;
  SdlAudio audio(*scene, SEA_MUSIC_DIR, log);
  EXPECT_FALSE(audio.isOpen());
  audio.playClip(*scene->resources.clips.at("tap"));
  audio.setMusic({&scene->definition.music[0]});
  audio.setMixerParameter("BGMVol", -20);
  ASSERT_EQ(log.warnings.size(), 1u);
  EXPECT_NE(log.warnings[0].find("no audio device"), std::string::npos) << log.warnings[0];
}

// Sounds are made by a worker while the device plays: a clip asked for at once is made then,
// tunes join the mix once made, and closing stops the worker wherever it is.
TEST(SdlAudio, ADeviceOpensAtOnceAndPlaysWhatIsAskedWhileItsSoundsAreStillBeingMade) {
  const LoadedScene& scene = shippedScene(gameRegistry());
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  Lines log;
  for (int k = 0; k < 3; ++k) {
    SdlAudio audio(scene, SEA_MUSIC_DIR, log);
    ASSERT_TRUE(audio.isOpen()) << (log.warnings.empty() ? "" : log.warnings[0]);
    audio.setMusic({&scene.definition.music.front()});
    for (const auto& [name, clip] : scene.resources.clips)
      audio.playClip(*clip);
    audio.setMixerParameter("BGMVol", -20);
    if (k > 0) std::this_thread::sleep_for(std::chrono::milliseconds(20 * k));
  }
  EXPECT_TRUE(log.warnings.empty()) << log.warnings[0];
}

// A tune whose recording is missing is named in one warning, on the game's thread, and the game
// goes on without it.
TEST(SdlAudio, ATuneWithoutItsRecordingIsNamedInAWarningAndPlaysSilent) {
  const LoadedScene& scene = shippedScene(gameRegistry());
  ScratchDir empty;
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  Lines log;
  SdlAudio audio(scene, empty.path(), log);
  ASSERT_TRUE(audio.isOpen());
  audio.setMusic({&scene.definition.music.front()});
  const ClipResource& tap = *scene.resources.clips.begin()->second;
  for (int k = 0; k < 500 && log.warnings.empty(); ++k) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    audio.playClip(tap);
  }
  ASSERT_EQ(log.warnings.size(), 1u);
  EXPECT_NE(log.warnings[0].find("the music 'game' plays silent"), std::string::npos)
      << log.warnings[0];
  EXPECT_NE(log.warnings[0].find("game.mp3"), std::string::npos) << log.warnings[0];
}

}  // namespace
}  // namespace sea::test
