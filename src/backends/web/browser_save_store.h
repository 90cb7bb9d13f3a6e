#pragma once

#include <string>
#include <utility>
#include <vector>

#include "host/log.h"
#include "host/save_store.h"

namespace sea {

// Saves in the browser's storage (localStorage), which writes synchronously: a save has been
// handed to the browser when it returns. A save the browser refuses (storage full, or turned
// off) is logged with its key, and the game goes on with it in memory.
class BrowserSaveStore final : public SaveStore {
 public:
  explicit BrowserSaveStore(Log& log) : log_(log) {}

  void save(const std::string& key, bool value) override;
  bool load(const std::string& key) override;
  bool exists(const std::string& key) override;
  void remove(const std::string& key) override;
  std::string lastFailure() const override { return lastFailure_; }

  // Every key stored, with its value, in the order of their names.
  std::vector<std::pair<std::string, bool>> entries() const;

 private:
  // Takes the browser's answer to a write: null, or why it was refused.
  void settle(char* failure, const std::string& key, const char* what);

  Log& log_;
  std::string lastFailure_;
};

}  // namespace sea
