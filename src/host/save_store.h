#pragma once

#include <string>

namespace sea {

// Persistent boolean values under string keys. Each save is durable when it returns.
// Failures are reported by the store itself (to the log); callers never see them.
class SaveStore {
 public:
  virtual ~SaveStore() = default;
  virtual void save(const std::string& key, bool value) = 0;
  // The stored value, or false when the key is absent.
  virtual bool load(const std::string& key) = 0;
  virtual bool exists(const std::string& key) = 0;
  // Deleting an absent key is not an error.
  virtual void remove(const std::string& key) = 0;
  // Why the last save or remove did not reach the disk; empty when it did. The game never asks:
  // the host reports it.
  virtual std::string lastFailure() const { return {}; }
};

}  // namespace sea
