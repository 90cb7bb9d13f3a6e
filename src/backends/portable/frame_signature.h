#pragma once

#include <cstdint>

#include "runtime/frame.h"

namespace sea {

// A hash of everything that decides how a frame looks: each primitive, where, in which tint and
// clip. Equal signatures mean the last frame drawn is still right, so a still view is not drawn
// again.
std::uint64_t frameSignature(const FrameDrawData& frame);

}  // namespace sea
