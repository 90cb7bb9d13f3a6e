/*
 * Folds the drawn state of the visible nodes into one number, in draw order, so the order counts
 * too. Node addresses go in as well, so signatures compare only within one run of the program.
 */
#include "backends/sdl/frame_signature.h"

#include <cstring>
#include <string_view>

namespace sea {
namespace {

// FNV-1a, 64 bits.
class Hash {
 public:
  template <class T>
  void add(const T& value) {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    addBytes(bytes, sizeof(T));
  }
  void add(std::string_view text) {
    // The length goes first to keep neighbouring texts apart: "ab", "c" feeds other bytes than
    // "a", "bc".
    add(text.size());
    addBytes(reinterpret_cast<const unsigned char*>(text.data()), text.size());
  }
  std::uint64_t value() const { return h_; }

 private:
  void addBytes(const unsigned char* bytes, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
      h_ = (h_ ^ bytes[i]) * 0x100000001B3ull;
  }
  std::uint64_t h_ = 0xCBF29CE484222325ull;
};

}  // namespace

std::uint64_t frameSignature(const Scene& scene) {
  Hash h;
  for (const Node* node : scene.drawOrder()) {
    if (!node->isVisible()) continue;
    auto [x, y] = node->absolutePosition();
    Color c = node->color();
    h.add(node);
    h.add(x);
    h.add(y);
    h.add(c);
    h.add(node->picture());
    // As a string_view the text's characters are hashed; the template would take the object's own
    // bytes.
    if (const Label* label = node->label()) h.add(std::string_view(label->text()));
    if (node->def().slider) h.add(node->sliderValue());
  }
  return h.value();
}

}  // namespace sea
