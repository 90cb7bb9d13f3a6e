#pragma once

#include <cstdint>
#include <vector>

#include "runtime/frame.h"

namespace sea {

// A hash of everything that decides how a frame looks: each primitive, where, in which tint and
// clip. Equal signatures mean the last frame drawn is still right, so a still view is not drawn
// again.
std::uint64_t frameSignature(const FrameDrawData& frame);

// The same for each primitive on its own, in order: two frames whose first k signatures agree
// draw the same first k primitives.
std::vector<std::uint64_t> primitiveSignatures(const FrameDrawData& frame);

}  // namespace sea
