#pragma once

#include <array>
#include <string>
#include <string_view>

#include "flow/item.h"

namespace sea {

// A flag of Item with its name. For a saved flag the name is also its key: only true is ever
// stored, and an absent key means false.
struct ProgressKey {
  std::string_view key;
  bool Item::*flag;
};

// Every saved key, in the order the continue loads them.
extern const std::array<ProgressKey, 43> kProgressKeys;

// The flags that are never saved but follow from saved ones (the continue sets them).
extern const std::array<ProgressKey, 8> kDerivedFlags;

// The keys the reset deletes, in its order: every key but "doesHaveSaisyo", which records that
// a new game was started on this device.
extern const std::array<std::string_view, 42> kResetKeys;

// "doesHaveTape" -> "LoadTape".
std::string loadOperationName(std::string_view key);

}  // namespace sea
