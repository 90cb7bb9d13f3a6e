#include "backends/portable/mp3_gapless.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace sea {
namespace {

// The samples an MPEG layer III decoder puts out before the first it was given.
constexpr double kDecoderDelay = 529;

std::uint32_t bigEndian(std::span<const std::uint8_t> b, std::size_t at) {
  return std::uint32_t{b[at]} << 24 | std::uint32_t{b[at + 1]} << 16 |
         std::uint32_t{b[at + 2]} << 8 | b[at + 3];
}

// Where the first frame starts: after an ID3v2 tag, whose size is in 7-bit bytes.
std::size_t firstFrame(std::span<const std::uint8_t> b) {
  if (b.size() < 10 || std::memcmp(b.data(), "ID3", 3) != 0) return 0;
  std::size_t size =
      10 + (std::size_t{b[6]} << 21 | std::size_t{b[7]} << 14 | std::size_t{b[8]} << 7 | b[9]);
  return (b[5] & 0x10) ? size + 10 : size;
}

}  // namespace

std::size_t Mp3Gapless::soundSamples() const {
  std::size_t around = static_cast<std::size_t>(delay + padding);
  return streamSamples > around ? streamSamples - around : 0;
}

std::optional<Mp3Gapless> readMp3Gapless(std::span<const std::uint8_t> bytes) {
  static constexpr int kRates[4][3] = {
      {11025, 12000, 8000}, {0, 0, 0}, {22050, 24000, 16000}, {44100, 48000, 32000}};
  std::size_t at = firstFrame(bytes);
  if (at + 4 > bytes.size()) return std::nullopt;
  std::uint32_t header = bigEndian(bytes, at);
  int version = (header >> 19) & 3;  // 3: MPEG-1, 2: MPEG-2, 0: MPEG-2.5
  int layer = (header >> 17) & 3;    // 1: layer III
  int rateIndex = (header >> 10) & 3;
  bool mono = ((header >> 6) & 3) == 3;
  if ((header & 0xFFE00000u) != 0xFFE00000u || version == 1 || layer != 1 || rateIndex == 3) {
    return std::nullopt;
  }
  bool mpeg1 = version == 3;
  std::size_t sideInfo = mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17);
  std::size_t tag = at + 4 + sideInfo;
  if (tag + 8 > bytes.size()) return std::nullopt;
  if (std::memcmp(&bytes[tag], "Xing", 4) != 0 && std::memcmp(&bytes[tag], "Info", 4) != 0) {
    return std::nullopt;
  }
  std::uint32_t flags = bigEndian(bytes, tag + 4);
  if (!(flags & 1)) return std::nullopt;  // no frame count
  std::size_t field = tag + 8;
  if (field + 4 > bytes.size()) return std::nullopt;
  std::uint32_t frames = bigEndian(bytes, field);
  field += 4;
  if (flags & 2) field += 4;    // byte count
  if (flags & 4) field += 100;  // seek table
  if (flags & 8) field += 4;    // quality
  // The encoder's extension: its name in 9 bytes, then 12 bits of delay and 12 of padding at 21.
  if (field + 24 > bytes.size()) return std::nullopt;
  Mp3Gapless out;
  out.sampleRate = kRates[version][rateIndex];
  out.streamSamples = std::size_t{frames} * (mpeg1 ? 1152 : 576);
  out.delay = bytes[field + 21] << 4 | bytes[field + 22] >> 4;
  out.padding = (bytes[field + 22] & 0x0F) << 8 | bytes[field + 23];
  return out;
}

SoundSpan soundInDecoded(const Mp3Gapless& header, std::size_t decodedSamples, int decodedRate) {
  double scale = static_cast<double>(decodedRate) / header.sampleRate;
  auto length = static_cast<std::size_t>(std::lround(header.soundSamples() * scale));
  // What a decoder that ignores the header leaves after the sound.
  double trailing = std::max(0.0, header.padding - kDecoderDelay) * scale;
  std::size_t end = decodedSamples;
  if (static_cast<double>(decodedSamples) + 2 * std::max(scale, 1.0) >= length + trailing) {
    end = decodedSamples - static_cast<std::size_t>(std::lround(trailing));
  }
  length = std::min(length, end);
  return {end - length, length};
}

}  // namespace sea
