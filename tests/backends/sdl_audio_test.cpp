#include <gtest/gtest.h>

#include "app/controller_types.h"
#include "backends/sdl/audio.h"
#include "runtime/controller_registry.h"
#include "scenarios/window_session.h"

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
      "music": [{"name": "tune", "carrier": "Root", "notes": [[60, 1]]}],
      "objects": [{"name": "Root", "rect": [0, 0, 10, 10]}]})",
                             "quiet.json", ".", registry, problems);
  ASSERT_TRUE(scene) << problems.report();
  ScopedEnv driver("SDL_AUDIODRIVER", "none");
  Lines log;
  SdlAudio audio(*scene, log);
  EXPECT_FALSE(audio.isOpen());
  audio.playClip(*scene->resources.clips.at("tap"));
  audio.setMusic({&scene->definition.music[0]});
  audio.setMixerParameter("BGMVol", -20);
  ASSERT_EQ(log.warnings.size(), 1u);
  EXPECT_NE(log.warnings[0].find("no audio device"), std::string::npos) << log.warnings[0];
}

}  // namespace
}  // namespace sea::test
