/*
 * Turns a map of named strings into JSON text for the browser's storage and back, logging a stored
 * value it cannot use or a write that was refused.
 */
#include "backends/web/browser_settings_store.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "backends/web/browser.h"

namespace sea {

std::map<std::string, std::string> BrowserSettingsStore::load() {
  char* text = sea_settings_load();
  // With exceptions off, malformed text gives a discarded value, which fails the is_object test
  // below.
  nlohmann::json stored = nlohmann::json::parse(text, nullptr, false);
  std::free(text);
  std::map<std::string, std::string> out;
  if (!stored.is_object()) {
    log_.warning("the stored settings are not a JSON object; the defaults are used");
    return out;
  }
  for (const auto& [name, value] : stored.items()) {
    // Values of other types are skipped without a warning.
    if (value.is_string()) out[name] = value.get<std::string>();
  }
  return out;
}

void BrowserSettingsStore::save(const std::map<std::string, std::string>& values) {
  std::string text = nlohmann::json(values).dump();
  if (char* failure = sea_settings_save(text.c_str())) {
    log_.warning(std::string("the settings could not be stored: ") + failure);
    std::free(failure);
  }
}

}  // namespace sea
