#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace sea {

// What the encoder's header at the start of an MP3 says of the sound in it: the stream is
// `streamSamples` long at `sampleRate`, of which the encoder put `delay` samples before the
// sound and `padding` after it.
struct Mp3Gapless {
  int sampleRate = 0;
  std::size_t streamSamples = 0;
  int delay = 0;
  int padding = 0;

  // The length of the sound itself, at the file's rate.
  std::size_t soundSamples() const;
};

// The header of the MP3 in `bytes` (the file's start is enough: its first frame, after any ID3
// tag); none when the file does not start with an MPEG layer III frame carrying one.
std::optional<Mp3Gapless> readMp3Gapless(std::span<const std::uint8_t> bytes);

// Where the sound lies in what a decoder made of the whole file, `decodedSamples` long at
// `decodedRate`. A decoder that reads the header gives the sound alone; one that does not gives
// the encoder's delay and padding too, and its own delay before them.
struct SoundSpan {
  std::size_t start = 0;
  std::size_t length = 0;
};
SoundSpan soundInDecoded(const Mp3Gapless& header, std::size_t decodedSamples, int decodedRate);

}  // namespace sea
