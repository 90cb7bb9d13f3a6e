/*
 * Walks the file chunk by chunk with one offset, `at`, testing each chunk's bounds, name and
 * checksum before reading its body. The flags for header, palette and data carry the chunk order
 * from one turn to the next, and only an IEND chunk that closes the file ends the walk without an
 * error. Width and height are written as soon as the header passes, so they may be set even when a
 * later chunk fails.
 */
#include "runtime/png_check.h"

#include <array>
#include <cstdint>
#include <set>

namespace sea {
namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// The CRC-32 that PNG chunks carry (the polynomial 0xEDB88320, reflected).
std::uint32_t crc32(const unsigned char* data, std::size_t size) {
  // Built once, on the first call: entry n is the remainder of the byte n after eight shifts,
  // which lets the loop below take a whole byte per step.
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k)
        c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i)
    c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// PNG stores its numbers with the highest byte first: 00 00 01 00 gives 256. The caller must have
// checked that four bytes are there.
std::uint32_t bigEndian(const unsigned char* p) {
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// The bit depths PNG allows for each colour type.
bool allowedDepth(int colorType, int depth) {
  switch (colorType) {
    case 0:
      return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3:
      return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2:
    case 4:
    case 6:
      return depth == 8 || depth == 16;
  }
  return false;
}

std::string damaged(const std::string& why) {
  return "a damaged PNG: " + why;
}

}  // namespace

std::optional<std::string> checkPng(const std::vector<unsigned char>& bytes, int& width,
                                    int& height) {
  if (bytes.size() < sizeof kSignature ||
      !std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin())) {
    return std::string("not a PNG file");
  }
  std::size_t at = sizeof kSignature;
  bool header = false, palette = false, data = false;
  int colorType = 0;
  for (;;) {
    // Twelve bytes are the least a chunk takes: length, name and checksum of four each, around an
    // empty body. `at` never passes the end, so the unsigned subtraction cannot wrap.
    if (bytes.size() - at < 12) return damaged("it ends before its IEND chunk");
    const std::uint32_t length = bigEndian(&bytes[at]);
    // Compared by subtraction, because adding 12 to a length near the 32-bit limit could wrap and
    // pass.
    if (length > bytes.size() - at - 12) return damaged("a chunk runs past the end of the file");
    const unsigned char* type = &bytes[at + 4];
    const std::string name(type, type + 4);
    for (unsigned char c : name) {
      if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
        return damaged("a chunk has no name of four letters");
    }
    // The checksum covers the name and the body but not the length field, hence 4 + length bytes
    // from the name on.
    if (crc32(type, 4 + length) != bigEndian(type + 4 + length))
      return damaged("the chunk " + name + " fails its checksum");
    const unsigned char* body = type + 4;
    // Moves past this chunk before its body is judged, so that the IEND case can compare `at` with
    // the file size. After a header of 13 bytes it stands at 8 + 12 + 13 = 33.
    at += 12 + length;
    if (!header && name != "IHDR") return damaged("it does not start with its header");
    if (name == "IHDR") {
      if (header || length != 13) return damaged("a second header or one of the wrong size");
      header = true;
      const std::uint32_t w = bigEndian(body), h = bigEndian(body + 4);
      const int depth = body[8];
      colorType = body[9];
      // Tested while still unsigned; the casts to int below rely on this limit.
      if (w == 0 || h == 0 || w > kLargestImageSide || h > kLargestImageSide) {
        return "a picture of " + std::to_string(w) + " x " + std::to_string(h) +
               " pixels; the sides must be from 1 to " + std::to_string(kLargestImageSide);
      }
      if (!allowedDepth(colorType, depth) || body[10] != 0 || body[11] != 0 || body[12] > 1)
        return damaged("its header names no kind of PNG picture");
      width = static_cast<int>(w);
      height = static_cast<int>(h);
    } else if (name == "PLTE") {
      // 768 bytes are 256 colours of three bytes each, as many as an 8-bit index can reach.
      if (data || length == 0 || length % 3 != 0 || length > 768)
        return damaged("its palette is misplaced or of the wrong size");
      palette = true;
    } else if (name == "IDAT") {
      data = true;
    } else if (name == "IEND") {
      if (!data) return damaged("it holds no picture data");
      if (colorType == 3 && !palette) return damaged("it has colour indices and no palette");
      if (at != bytes.size()) return damaged("bytes follow its IEND chunk");
      return std::nullopt;
    } else if (name[0] >= 'A' && name[0] <= 'Z') {
      return damaged("it has the unknown critical chunk " + name);
    }
  }
}

}  // namespace sea
