#pragma once

#include <cstddef>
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

  // What the host shows the player about saving; the game never asks.
  //
  // Why the last save or remove did not reach the disk; empty when it did.
  virtual std::string lastFailure() const { return {}; }
  // How many changes wait in memory for the file (another copy of the game holds it): every
  // read sees them, and the next change or flush writes them.
  virtual std::size_t pending() const { return 0; }
  // Writes the changes that wait, all at once, waiting up to `waitMs` for the file.
  virtual void flush(int waitMs) { (void)waitMs; }
};

}  // namespace sea
