#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "runtime/settings.h"

namespace sea {

// The player's settings in a file of their own, one "name = value" a line, apart from the save
// database so that erasing the progress never touches them. Each change rewrites the file
// through a temporary file renamed over it, so that a crash leaves the old or the new file.
// A line that cannot be read is reported (file and line) and left out; an unreadable file
// gives the defaults and is not overwritten until a setting changes.
class SettingsFile final : public SettingsStore {
 public:
  using Warn = std::function<void(const std::string&)>;
  SettingsFile(std::filesystem::path path, Warn warn);
  std::map<std::string, std::string> load() override;
  void save(const std::map<std::string, std::string>& values) override;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  Warn warn_;
};

// Where the settings live: `$XDG_CONFIG_HOME/sea-escape/settings.conf`, or
// `$HOME/.config/sea-escape/settings.conf` when XDG_CONFIG_HOME is unset, empty or relative.
std::filesystem::path defaultSettingsPath(const char* xdgConfigHome, const char* home);

}  // namespace sea
