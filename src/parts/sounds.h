#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "host/sound.h"

namespace sea {

// What each sound slot of Item sounds like (flow/sounds.def).
enum class Sound : std::uint8_t {
#define SEA_SOUND(slot, name) name,
#include "parts/sounds.def"
};

inline constexpr std::size_t kSoundCount = 0
#define SEA_SOUND(slot, name) +1
#include "parts/sounds.def"
    ;

// The slots themselves, filled by the scene.
struct Sounds {
  std::array<SoundSlot, kSoundCount> slots;

  SoundSlot& operator[](Sound sound) { return slots[static_cast<std::size_t>(sound)]; }
};

}  // namespace sea
