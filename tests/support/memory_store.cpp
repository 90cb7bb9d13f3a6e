/*
 * Keeps the saved flags in an ordered map, so entries come out sorted by key; a missing key loads
 * as false, and exists tells it from a saved false.
 */
#include "support/memory_store.h"

namespace sea::test {

void MemoryStore::save(const std::string& key, bool value) {
  values[key] = value;
}

bool MemoryStore::load(const std::string& key) {
  auto it = values.find(key);
  return it != values.end() && it->second;
}

bool MemoryStore::exists(const std::string& key) {
  return values.count(key) > 0;
}

void MemoryStore::remove(const std::string& key) {
  values.erase(key);
}

std::vector<std::pair<std::string, bool>> MemoryStore::entries() const {
  return {values.begin(), values.end()};
}

}  // namespace sea::test
