#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <vector>

#include "backends/portable/mp3_gapless.h"
#include "backends/sdl/music_file.h"
#include "runtime/scene_loader.h"
#include "support/built_music.h"
#include "support/game_fixture.h"
#include "support/process.h"

namespace sea {
namespace {

constexpr int kRate = 48000;

const std::vector<MusicDef>& tunes() {
  return test::shippedScene(test::gameRegistry()).definition.music;
}

std::vector<std::uint8_t> bytesOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

double decibels(double level) {
  return 20 * std::log10(std::max(level, 1e-9));
}

double rms(const Samples& s, std::size_t from, std::size_t to) {
  double sum = 0;
  for (std::size_t i = from; i < to; ++i)
    sum += double{s[i]} * s[i];
  return std::sqrt(sum / static_cast<double>(to - from));
}

// Every tune the scene plays was rendered by the build, and decodes to exactly the loop the
// renderer made from its score: its length, its level, a peak with room for the effects over
// it, and no seam where it starts again.
TEST(MusicFiles, EachTuneDecodesToItsWholeLoopAtItsLevelWithoutASeam) {
  ASSERT_EQ(tunes().size(), 2u);
  for (const MusicDef& tune : tunes()) {
    SCOPED_TRACE(tune.name);
    nlohmann::json note = test::builtTuneNote(tune);
    ASSERT_TRUE(note.contains("frames")) << note;
    EXPECT_EQ(note["rate"], kRate);
    Samples s = test::builtTune(tune, kRate);
    ASSERT_EQ(s.size(), note["frames"].get<std::size_t>()) << "the encoder's delay and padding";
    EXPECT_GT(s.size(), std::size_t{20 * kRate}) << "a tune of some length, not a jingle";

    float peak = 0;
    for (float v : s)
      peak = std::max(peak, std::abs(v));
    EXPECT_LE(decibels(peak), -6.5) << "room for the effects over the music";
    // At the music's level, or a little below where the tune's peaks need the room.
    const double level = decibels(rms(s, 0, s.size()));
    EXPECT_LE(level, -23.5);
    EXPECT_GE(level, -27);

    // Across the loop's end the sound goes on as within it: the step from the last sample to
    // the first is no larger than steps are elsewhere, and the first millisecond carries on
    // from the last (a loop cut from a single pass starts from silence, under its end's echo).
    std::vector<float> steps;
    for (std::size_t i = 1; i < s.size(); ++i)
      steps.push_back(std::abs(s[i] - s[i - 1]));
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
    float largeStep = steps[steps.size() * 999 / 1000];
    EXPECT_LE(std::abs(s.front() - s.back()), largeStep) << "a click where the loop starts again";
    const std::size_t ms = kRate / 1000;
    EXPECT_NEAR(decibels(rms(s, 0, ms)), decibels(rms(s, s.size() - ms, s.size())), 20)
        << "the loop starts afresh instead of going on from its end";
  }
}

// The page cuts the loop out of what the browser decodes by the encoder's header: a decoder that
// reads the header gives the sound alone; one that does not gives its own delay and the
// encoder's delay before the sound (with a silent first frame, or without) and the padding
// after; at another rate, the same in proportion.
TEST(MusicFiles, TheEncodersHeaderPlacesTheLoopInWhatEveryDecoderGives) {
  for (const MusicDef& tune : tunes()) {
    SCOPED_TRACE(tune.name);
    std::optional<Mp3Gapless> header = readMp3Gapless(bytesOf(test::builtTunePath(tune)));
    ASSERT_TRUE(header);
    const std::size_t frames = test::builtTuneNote(tune)["frames"].get<std::size_t>();
    EXPECT_EQ(header->sampleRate, kRate);
    EXPECT_EQ(header->soundSamples(), frames);
    const std::size_t lead = static_cast<std::size_t>(header->delay) + 529;
    const std::size_t tail = header->streamSamples - frames - lead;
    struct Case {
      const char* decoder;
      std::size_t decoded;
      int rate;
      SoundSpan sound;
    };
    const std::size_t at44 = static_cast<std::size_t>(std::lround(frames * 44100.0 / kRate));
    const Case cases[] = {
        {"reads the header", frames, kRate, {0, frames}},
        {"ignores it", header->streamSamples, kRate, {lead, frames}},
        {"ignores it, first frame heard",
         header->streamSamples + 1152,
         kRate,
         {lead + 1152, frames}},
        {"trims the start only", frames + tail, kRate, {0, frames}},
        {"reads it, at 44.1 kHz", at44, 44100, {0, at44}},
    };
    for (const Case& c : cases) {
      SoundSpan got = soundInDecoded(*header, c.decoded, c.rate);
      EXPECT_EQ(got.start, c.sound.start) << c.decoder;
      EXPECT_EQ(got.length, c.sound.length) << c.decoder;
    }
  }
}

TEST(MusicFiles, AHeaderIsReadOnlyFromAnMp3ThatCarriesOne) {
  const std::vector<std::uint8_t> file = bytesOf(test::builtTunePath(tunes().front()));
  ASSERT_GT(file.size(), 1024u);
  std::vector<std::uint8_t> tagged = {'I', 'D', '3', 4, 0, 0, 0, 0, 0, 20};
  tagged.resize(30, 0);
  tagged.insert(tagged.end(), file.begin(), file.end());
  EXPECT_EQ(readMp3Gapless(tagged)->soundSamples(), readMp3Gapless(file)->soundSamples())
      << "after an ID3 tag";
  std::vector<std::uint8_t> noTag(file.begin(), file.begin() + 1024);
  std::copy_n("Nope", 4, noTag.begin() + 4 + 17);
  const std::vector<std::vector<std::uint8_t>> refused = {
      {},
      {'I', 'D', '3'},
      std::vector<std::uint8_t>(file.begin(), file.begin() + 30),
      noTag,
      std::vector<std::uint8_t>(1024, 0)};
  for (const auto& bytes : refused)
    EXPECT_FALSE(readMp3Gapless(bytes)) << bytes.size() << " bytes";
}

// As it plays, a tune is decoded in blocks of whatever size the device asks for: pass after pass
// sample for sample the whole decoded loop, and from its first sample again when rewound.
TEST(MusicFiles, ATuneDecodedAsItPlaysLoopsItsWholePassAndRewinds) {
  const MusicDef& tune = tunes().back();
  DecodedMusic whole = decodeMusicFile(test::builtTunePath(tune), kRate);
  ASSERT_TRUE(whole.error.empty()) << whole.error;
  std::string error;
  auto stream = MusicStream::open(test::builtTunePath(tune), kRate, error);
  ASSERT_TRUE(stream) << error;
  const std::size_t pass = whole.samples.size();
  Pcm16 heard;
  for (std::size_t block : {1024u, 1u, 4096u, 333u}) {
    while (heard.size() < 2 * pass + pass / 3) {
      Pcm16 part(block);
      stream->read(part.data(), part.size());
      heard.insert(heard.end(), part.begin(), part.end());
    }
  }
  // A pass after the first starts from a seek, where the decoder's state is made again from the
  // frames before: a step of the last bit here and there.
  int furthest = 0;
  for (std::size_t i = 0; i < heard.size(); ++i) {
    const int step = std::abs(heard[i] - whole.samples[i % pass]);
    if (i < pass) {
      ASSERT_EQ(step, 0) << "sample " << i << " of the first pass";
    }
    furthest = std::max(furthest, step);
  }
  EXPECT_LE(furthest, 2) << "later passes, of " << pass << " samples each";
  stream->rewind();
  Pcm16 again(pass / 2);
  stream->read(again.data(), again.size());
  for (std::size_t i = 0; i < again.size(); ++i)
    ASSERT_LE(std::abs(again[i] - whole.samples[i]), 2) << "rewound, sample " << i;
}

TEST(MusicFiles, AFileMissingOrNotMusicIsRefusedWithItsNameAndNoSamples) {
  test::ScratchDir dir;
  std::ofstream(dir.path() / "noise.mp3") << "this is no sound at all, only words";
  for (const char* name : {"missing.mp3", "noise.mp3"}) {
    DecodedMusic music = decodeMusicFile(dir.path() / name, kRate);
    EXPECT_TRUE(music.samples.empty()) << name;
    EXPECT_NE(music.error.find(name), std::string::npos) << music.error;
  }
}

}  // namespace
}  // namespace sea
