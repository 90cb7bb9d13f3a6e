#pragma once

#include <cstdint>

#include "runtime/scene.h"

namespace sea {

// A hash of everything that decides how the scene looks: which objects are visible, where, in
// which colour, with which picture, label text and slider value. Equal signatures mean the
// last frame drawn is still right, so a still view is not drawn again.
std::uint64_t frameSignature(const Scene& scene);

}  // namespace sea
