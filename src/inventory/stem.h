#pragma once

#include <cstddef>
#include <cstdint>

namespace sea {

// The 26 items, in catalogue order (inventory/items.def). Fields and operations are named from
// the stem (TapeI, doesHaveTape, PushButtonTapeGet ...).
enum class Stem : std::uint8_t {
#define SEA_FOUND_ITEM(stem, mark) stem,
#define SEA_MADE_ITEM(stem) stem,
#include "inventory/items.def"
};

inline constexpr std::size_t kItemCount = 0
#define SEA_FOUND_ITEM(stem, mark) +1
#define SEA_MADE_ITEM(stem) +1
#include "inventory/items.def"
    ;

}  // namespace sea
