/*
 * Keeps each save as 1 or 0 in the browser's storage. Both kinds of write pass their answer to
 * settle, so lastFailure_ tells of the latest write or removal only and is empty once one
 * succeeds.
 */
#include "backends/web/browser_save_store.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "backends/web/browser.h"

namespace sea {

void BrowserSaveStore::settle(char* failure, const std::string& key, const char* what) {
  if (!failure) {
    lastFailure_.clear();
    return;
  }
  lastFailure_ = failure;
  std::free(failure);
  log_.warning(std::string("cannot ") + what + " '" + key + "': " + lastFailure_);
}

void BrowserSaveStore::save(const std::string& key, bool value) {
  settle(sea_storage_set(key.c_str(), value ? 1 : 0), key, "save");
}

// An absent key reads as -1 and so loads as false; only exists tells it from a stored false.
bool BrowserSaveStore::load(const std::string& key) {
  return sea_storage_get(key.c_str()) == 1;
}

bool BrowserSaveStore::exists(const std::string& key) {
  return sea_storage_get(key.c_str()) != -1;
}

void BrowserSaveStore::remove(const std::string& key) {
  settle(sea_storage_remove(key.c_str()), key, "delete");
}

std::vector<std::pair<std::string, bool>> BrowserSaveStore::entries() const {
  char* text = sea_storage_entries();
  auto parsed = nlohmann::json::parse(text, nullptr, false);
  std::free(text);
  std::vector<std::pair<std::string, bool>> out;
  // Text that is not valid JSON parses to a discarded value, which is no object, so it gives an
  // empty list and no exception.
  if (!parsed.is_object()) return out;
  for (const auto& [key, value] : parsed.items())
    out.emplace_back(key, value.is_boolean() && value.get<bool>());
  return out;
}

}  // namespace sea
