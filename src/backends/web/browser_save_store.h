#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/log.h"
#include "host/save_store.h"

namespace sea {

// Saves in the browser's storage (localStorage), which writes synchronously: a save has been
// handed to the browser when it returns. A write the browser refuses (storage full, storage
// turned off, or the game taken over by another tab) is kept in memory, where the game reads it
// back, and tried again with every later save; `lastFailure` says why while one is refused.
// Stored values that are neither "1" nor "0" are set aside under a side key when the store
// opens, each with one warning, and the rest of the game is kept.
class BrowserSaveStore final : public SaveStore {
 public:
  explicit BrowserSaveStore(Log& log);

  void save(const std::string& key, bool value) override;
  bool load(const std::string& key) override;
  bool exists(const std::string& key) override;
  void remove(const std::string& key) override;
  std::string lastFailure() const override { return lastFailure_; }

  // Every key the browser holds, with its value, in the order of their names.
  std::vector<std::pair<std::string, bool>> entries() const;

 private:
  // Writes what is waiting, oldest first; `key` is the one the game just changed.
  void writeWaiting(const std::string& key);
  void setDamagedAside();

  Log& log_;
  // Key to the value waiting to be written (none: waiting to be removed).
  std::map<std::string, std::optional<bool>> waiting_;
  std::string lastFailure_;
};

}  // namespace sea
