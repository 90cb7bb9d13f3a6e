/*
 * Reads the player's settings from a text file into a map and writes the whole map back. `load`
 * skips blank lines and "#" comments, and a missing file gives an empty map without a warning.
 * `save` does not merge with the file, so names absent from `values` are lost, as are comments
 * added by hand.
 */
#include "backends/services/settings_file.h"

#include <fstream>
#include <system_error>

namespace sea {
namespace fs = std::filesystem;

namespace {

// Dropping "\r" as well lets a file with Windows line endings read the same.
std::string trimmed(const std::string& s) {
  auto from = s.find_first_not_of(" \t\r");
  if (from == std::string::npos) return "";
  auto to = s.find_last_not_of(" \t\r");
  return s.substr(from, to - from + 1);
}

}  // namespace

SettingsFile::SettingsFile(fs::path path, Warn warn)
    : path_(std::move(path)), warn_(std::move(warn)) {}

std::map<std::string, std::string> SettingsFile::load() {
  std::map<std::string, std::string> out;
  std::ifstream in(path_);
  if (!in) return out;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    std::string text = trimmed(line);
    if (text.empty() || text[0] == '#') continue;
    auto eq = text.find('=');
    // Both "sound" and "= 5" end up with an empty name and are reported.
    std::string name = eq == std::string::npos ? "" : trimmed(text.substr(0, eq));
    if (name.empty()) {
      warn_(path_.string() + ":" + std::to_string(number) +
            ": expected \"name = value\", found \"" + text + "\"; the line is left out");
      continue;
    }
    // Only the first "=" splits, so "a = b = c" gives `a` the value "b = c". A repeated name keeps
    // its last value.
    out[name] = trimmed(text.substr(eq + 1));
  }
  return out;
}

void SettingsFile::save(const std::map<std::string, std::string>& values) {
  std::error_code error;
  fs::create_directories(path_.parent_path(), error);
  fs::path temporary = path_;
  temporary += ".new";
  {
    std::ofstream out(temporary, std::ios::trunc);
    out << "# Sea Escape settings: the game rewrites this file when a setting changes.\n";
    for (const auto& [name, value] : values)
      out << name << " = " << value << "\n";
    out.flush();
    // Checked after the flush, so that a failed write leaves the old file in place. The block
    // closes the stream before the rename.
    if (!out) {
      warn_("cannot write the settings to " + temporary.string() + "; they are kept until exit");
      fs::remove(temporary, error);
      return;
    }
  }
  fs::rename(temporary, path_, error);
  if (error) warn_("cannot replace " + path_.string() + ": " + error.message());
}

fs::path defaultSettingsPath(const char* xdgConfigHome, const char* home) {
  const bool useXdg =
      xdgConfigHome != nullptr && *xdgConfigHome != '\0' && fs::path(xdgConfigHome).is_absolute();
  const fs::path base = useXdg ? fs::path(xdgConfigHome) : fs::path(home ? home : "") / ".config";
  return base / "sea-escape" / "settings.conf";
}

}  // namespace sea
