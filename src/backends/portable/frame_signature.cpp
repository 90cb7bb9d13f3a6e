#include "backends/portable/frame_signature.h"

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

// A primitive that lives in the scene is the same as long as its address is; one made for the
// frame is compared by what it draws.
void addOp(Hash& h, const FramePrimitive& p) {
  if (!p.transient) return h.add(p.op);
  const DrawOp& op = *p.op;
  h.add(op.kind);
  h.add(op.color);
  h.add(op.x);
  h.add(op.y);
  h.add(op.w);
  h.add(op.h);
  h.add(op.radius);
  h.add(op.thickness);
  h.add(std::string_view(op.text));
  h.add(op.language);
}

void addPrimitive(Hash& h, const FramePrimitive& p) {
  addOp(h, p);
  h.add(p.x);
  h.add(p.y);
  h.add(p.tint);
  h.add(p.clip);
}

}  // namespace

std::uint64_t frameSignature(const FrameDrawData& frame) {
  Hash h;
  for (const FramePrimitive& p : frame.primitives)
    addPrimitive(h, p);
  return h.value();
}

std::vector<std::uint64_t> primitiveSignatures(const FrameDrawData& frame) {
  std::vector<std::uint64_t> out;
  out.reserve(frame.primitives.size());
  for (const FramePrimitive& p : frame.primitives) {
    Hash h;
    addPrimitive(h, p);
    out.push_back(h.value());
  }
  return out;
}

}  // namespace sea
