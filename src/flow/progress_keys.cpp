/*
 * Turns progress flags into their store keys, derives operation names from keys, and deletes saved
 * keys in reset order.
 */
#include "flow/progress_keys.h"

#include "host/save_store.h"

namespace sea {

namespace {

// Both name functions cut this length off the key without comparing, so a key passed to them must
// begin with it.
constexpr std::string_view kFlagPrefix = "doesHave";

}  // namespace

std::string_view progressKey(bool Progress::*flag) {
  for (const ProgressKey& k : kProgressKeys) {
    if (k.flag == flag) return k.key;
  }
  throw std::logic_error("a flag of the progress that has no progress key");
}

void eraseSavedGame(SaveStore& store) {
  for (std::string_view key : kResetKeys)
    store.remove(std::string(key));
}

std::string loadOperationName(std::string_view key) {
  return "Load" + std::string(key.substr(kFlagPrefix.size()));
}

std::string restoreOperationName(std::string_view key) {
  return "ItemLoad" + std::string(key.substr(kFlagPrefix.size()));
}

}  // namespace sea
