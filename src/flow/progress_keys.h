#pragma once

#include <array>
#include <string>
#include <string_view>

#include "flow/item.h"

namespace sea {

// One saved key: its name is the name of the flag of Item that it mirrors. Only true is ever
// stored; an absent key means false.
struct ProgressKey {
  std::string_view key;
  bool Item::*flag;
};

// Every key, in the order the continue loads them.
extern const std::array<ProgressKey, 43> kProgressKeys;

// The keys the reset deletes, in its order: every key but "doesHaveSaisyo", which records that
// a new game was started on this device.
extern const std::array<std::string_view, 42> kResetKeys;

// "doesHaveTape" -> "LoadTape".
std::string loadOperationName(std::string_view key);

}  // namespace sea
