/*
 * Ties each saved flag to its store key and to the operation that loads it. Saving goes through
 * progressKey, which finds the key by member pointer; loading goes through one bound operation per
 * key.
 */
#include "flow/progress_keys.h"

#include "host/class_builder.h"

namespace sea {

namespace {

constexpr std::string_view kFlagPrefix = "doesHave";

}  // namespace

std::string_view progressKey(bool Item::*flag) {
  for (const ProgressKey& k : kProgressKeys) {
    if (k.flag == flag) return k.key;
  }
  throw std::logic_error("a flag of Item that has no progress key");
}

std::string loadOperationName(std::string_view key) {
  return "Load" + std::string(key.substr(kFlagPrefix.size()));
}

std::string restoreOperationName(std::string_view key) {
  return "ItemLoad" + std::string(key.substr(kFlagPrefix.size()));
}

// Writes the store only; the member itself keeps its value until something sets it, such as the
// key's load operation.
void Item::saveFlag(bool Item::*flag) {
  store().save(std::string(progressKey(flag)), true);
}

void Item::bindProgress(ClassBuilder<Item>& b) {
  for (const ProgressKey& k : kProgressKeys) {
    b.boolean(std::string(k.key), k.flag);
    // Copies a present key back into its flag; an absent key leaves the flag as it is.
    b.opAt(loadOperationName(k.key), [key = std::string(k.key), flag = k.flag](Item& item) {
      if (item.store().exists(key)) item.*flag = item.store().load(key);
    });
  }
  for (const DerivedFlag& f : kDerivedFlags)
    b.boolean(std::string(f.name), f.flag);
}

}  // namespace sea
