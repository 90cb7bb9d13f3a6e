#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "host/save_store.h"

namespace sea::test {

// A save store held in memory, for tests that do not exercise durability.
class MemoryStore final : public SaveStore {
 public:
  void save(const std::string& key, bool value) override { values[key] = value; }
  bool load(const std::string& key) override {
    auto it = values.find(key);
    return it != values.end() && it->second;
  }
  bool exists(const std::string& key) override { return values.count(key) > 0; }
  void remove(const std::string& key) override { values.erase(key); }
  std::vector<std::pair<std::string, bool>> entries() const {
    return {values.begin(), values.end()};
  }

  std::map<std::string, bool> values;
};

}  // namespace sea::test
