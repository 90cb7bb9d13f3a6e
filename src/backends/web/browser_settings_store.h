#pragma once

#include "host/log.h"
#include "runtime/settings.h"

namespace sea {

// The player's settings in the browser's storage, as one JSON object under a key of its own
// ("sea-escape-settings"), apart from the progress keys. A stored value that is not such an
// object is reported and read as no settings; a refused write is reported and the settings go
// on in memory.
class BrowserSettingsStore final : public SettingsStore {
 public:
  explicit BrowserSettingsStore(Log& log) : log_(log) {}
  std::map<std::string, std::string> load() override;
  void save(const std::map<std::string, std::string>& values) override;

 private:
  Log& log_;
};

}  // namespace sea
