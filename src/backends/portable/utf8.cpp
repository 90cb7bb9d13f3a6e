/*
 * Decodes UTF-8 one code point at a time and groups the results into clusters. utf8Clusters relies
 * on decodeUtf8 reporting a length of at least 1 for malformed input too, so that each turn of its
 * loop consumes bytes.
 */
#include "backends/portable/utf8.h"

namespace sea {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kJoiner = 0x200D;

// Code points drawn together with the one before them.
bool attaches(char32_t c) {
  return (c >= 0x0300 && c <= 0x036F) || c == 0x3099 || c == 0x309A ||
         (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0x1F3FB && c <= 0x1F3FF) || c == 0x20E3 ||
         c == kJoiner || (c >= 0xE0020 && c <= 0xE007F);
}

}  // namespace

char32_t decodeUtf8(std::string_view text, std::size_t& length) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  length = 1;
  if (text.empty()) return kReplacement;
  unsigned char b = byte(0);
  if (b < 0x80) return b;
  std::size_t n = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 0;
  if (n == 0 || n > text.size()) return kReplacement;
  // Keeps the payload bits of the lead byte: E3 81 82 has n = 3 and mask 0x0F, giving 3, then
  // 0xC1, then 0x3042.
  char32_t c = b & (0x7F >> n);
  for (std::size_t i = 1; i < n; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return kReplacement;
    c = (c << 6) | (byte(i) & 0x3F);
  }
  length = n;
  return c;
}

std::vector<std::string> utf8Clusters(std::string_view text) {
  std::vector<std::string> out;
  bool joinNext = false;
  while (!text.empty()) {
    std::size_t length = 0;
    char32_t c = decodeUtf8(text, length);
    // A mark at the very start has nothing to join and opens its own cluster.
    if (!out.empty() && (joinNext || attaches(c))) {
      out.back() += text.substr(0, length);
    } else {
      out.emplace_back(text.substr(0, length));
    }
    joinNext = c == kJoiner;
    text.remove_prefix(length);
  }
  return out;
}

}  // namespace sea
