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
  void save(const std::string& key, bool value) override;
  bool load(const std::string& key) override;
  bool exists(const std::string& key) override;
  void remove(const std::string& key) override;
  std::vector<std::pair<std::string, bool>> entries() const;

  std::map<std::string, bool> values;
};

}  // namespace sea::test
