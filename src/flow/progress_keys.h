#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "parts/progress.h"

namespace sea {

// A saved flag of the progress with its key, which is also the flag's name: only true is ever
// stored, and an absent key means false.
struct ProgressKey {
  std::string_view key;
  bool Progress::*flag;
  // The key's place in the order the reset deletes the keys, from 1; 0 for the key it keeps.
  std::size_t resetPlace;
};

// Every saved key, in the order the continue loads them.
inline constexpr std::array kProgressKeys = {
#define SEA_PROGRESS_KEY(flag, resetPlace) ProgressKey{#flag, &Progress::flag, resetPlace},
#include "parts/progress_keys.def"
};

// A flag that is never saved but follows from saved ones (the continue sets it).
struct DerivedFlag {
  std::string_view name;
  bool Progress::*flag;
};

inline constexpr std::array kDerivedFlags = {
#define SEA_DERIVED_FLAG(flag) DerivedFlag{#flag, &Progress::flag},
#include "parts/derived_flags.def"
};

namespace detail {

constexpr std::size_t resetKeyCount() {
  std::size_t count = 0;
  for (const ProgressKey& k : kProgressKeys)
    count += k.resetPlace != 0;
  return count;
}

// Fails to compile unless the reset places of the keys that are deleted are 1 ... n, each once.
constexpr std::array<std::string_view, resetKeyCount()> resetOrder() {
  std::array<std::string_view, resetKeyCount()> keys{};
  for (const ProgressKey& k : kProgressKeys) {
    if (k.resetPlace == 0) continue;
    if (k.resetPlace > keys.size() || !keys[k.resetPlace - 1].empty())
      throw std::logic_error("a reset place is out of range or taken twice");
    keys[k.resetPlace - 1] = k.key;
  }
  return keys;
}

}  // namespace detail

// The keys the reset deletes, in its order: every key but "doesHaveSaisyo", which records that
// a new game was started on this device.
inline constexpr auto kResetKeys = detail::resetOrder();

class SaveStore;

// Deletes the keys of kResetKeys in their order; the game in progress goes on unchanged.
void eraseSavedGame(SaveStore& store);

// The key of a saved flag.
std::string_view progressKey(bool Progress::*flag);

// "doesHaveTape" -> "LoadTape".
std::string loadOperationName(std::string_view key);

// "doesHaveTape" -> "ItemLoadTape", the restore of the continue that the key decides.
std::string restoreOperationName(std::string_view key);

}  // namespace sea
