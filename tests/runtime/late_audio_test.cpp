/*
 * Checks how LateAudio stands in for an audio device that opens late: requests made before
 * attach() are held and then replayed on the device, and later ones go straight through.
 * RecordedAudio writes each call it gets as a line of text, so one list comparison covers both
 * what arrived and in which order. The first test clears that list after attaching to look at the
 * later calls alone.
 */
#include "runtime/late_audio.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/scene_definition.h"
#include "runtime/scene_resources.h"

namespace sea {
namespace {

// Every call it takes, as a line of text.
class RecordedAudio final : public AudioOut {
 public:
  std::vector<std::string> calls;

  void playClip(const ClipResource& clip) override { calls.push_back("clip " + clip.name()); }
  void setMusic(const std::vector<const MusicDef*>& tunes) override {
    std::string line = "music";
    // An empty list leaves the bare word, which tells silence asked for from no call at all.
    for (const MusicDef* tune : tunes)
      line += " " + tune->name;
    calls.push_back(line);
  }
  void setMixerParameter(std::string_view parameter, float value) override {
    // The cast drops the fraction, so -12 reads "-12" and not "-12.000000"; the tests use whole
    // values.
    calls.push_back(std::string(parameter) + "=" + std::to_string(static_cast<int>(value)));
  }
};

ClipResource clip(const std::string& name) {
  ClipResource c;
  c.def.name = name;
  return c;
}

TEST(LateAudio, WhatWasAskedBeforeTheDeviceOpensReachesItOnceAttached) {
  const ClipResource tap = clip("tap"), chime = clip("chime");
  const MusicDef title{"OpBGM", "", "game.mp3", ""}, ending{"EndBGM", "", "ending.mp3", ""};
  LateAudio late;
  late.setMixerParameter("BGMVol", -3);
  late.setMusic({&title});
  late.playClip(tap);
  late.setMixerParameter("BGMVol", -12);
  late.setMixerParameter("SEVol", -6);
  late.setMusic({&ending, &title});
  late.playClip(chime);

  RecordedAudio device;
  late.attach(device);
  // Each parameter's last value, the tunes wanted now, then the clips in the order asked.
  EXPECT_EQ(device.calls, (std::vector<std::string>{"BGMVol=-12", "SEVol=-6", "music EndBGM OpBGM",
                                                    "clip tap", "clip chime"}));

  device.calls.clear();
  late.playClip(tap);
  late.setMusic({});
  late.setMixerParameter("SEVol", 0);
  EXPECT_EQ(device.calls, (std::vector<std::string>{"clip tap", "music", "SEVol=0"}));
}

TEST(LateAudio, TunesNeverAskedForAreNotSetAndSilenceIsKept) {
  RecordedAudio untouched;
  LateAudio quiet;
  quiet.attach(untouched);
  EXPECT_TRUE(untouched.calls.empty());

  const MusicDef title{"OpBGM", "", "game.mp3", ""};
  RecordedAudio device;
  LateAudio stopped;
  stopped.setMusic({&title});
  // Clearing is a request too: attach must pass on the empty list, unlike for `quiet`, where
  // setMusic was not called.
  stopped.setMusic({});
  stopped.attach(device);
  EXPECT_EQ(device.calls, std::vector<std::string>{"music"});
}

}  // namespace
}  // namespace sea
