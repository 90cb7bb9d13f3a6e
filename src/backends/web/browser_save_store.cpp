/*
 * Keeps changes the browser has not yet accepted in a map in front of its storage. A save or
 * removal enters the map first; writeWaiting then offers every entry to the browser and drops
 * those it accepts. Reads look in the map before the storage, so the game sees its own latest
 * change even when the write was refused.
 */
#include "backends/web/browser_save_store.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "backends/web/browser.h"

namespace sea {
namespace {

// The browser's answer as a string (empty when it stored the change).
std::string taken(char* failure) {
  if (!failure) return {};
  std::string text = failure;
  std::free(failure);
  return text;
}

nlohmann::json parsed(char* text) {
  // With exceptions off, null or malformed text gives a discarded value, neither array nor object,
  // so both callers return early.
  auto json = nlohmann::json::parse(text ? text : "", nullptr, false);
  std::free(text);
  return json;
}

}  // namespace

BrowserSaveStore::BrowserSaveStore(Log& log) : log_(log) {
  setDamagedAside();
}

void BrowserSaveStore::setDamagedAside() {
  auto damaged = parsed(sea_storage_set_damaged_aside());
  if (!damaged.is_array()) return;
  for (const auto& entry : damaged) {
    log_.warning("the stored value of '" + entry.value("key", "") + "' is damaged (" +
                 entry.value("value", "") + "): set aside as " + entry.value("aside", "") +
                 "; the game goes on without it");
  }
}

void BrowserSaveStore::save(const std::string& key, bool value) {
  waiting_[key] = value;
  writeWaiting(key);
}

void BrowserSaveStore::remove(const std::string& key) {
  // An empty optional marks a removal. Erasing the entry instead would let load and exists find
  // the old stored value after a refusal.
  waiting_[key] = std::nullopt;
  writeWaiting(key);
}

void BrowserSaveStore::writeWaiting(const std::string& key) {
  lastFailure_.clear();
  for (auto it = waiting_.begin(); it != waiting_.end();) {
    const auto& [name, value] = *it;
    std::string failure = taken(value ? sea_storage_set(name.c_str(), *value ? 1 : 0)
                                      : sea_storage_remove(name.c_str()));
    if (failure.empty()) {
      it = waiting_.erase(it);
      continue;
    }
    // The pass goes on after a refusal; the first reason met is the one kept.
    if (lastFailure_.empty()) lastFailure_ = failure;
    // The change just made is reported; those still waiting were reported when they were made.
    if (name == key) {
      log_.warning("cannot " + std::string(value ? "save" : "delete") + " '" + name +
                   "': " + failure + "; kept in memory and written again with the next save");
    }
    ++it;
  }
}

bool BrowserSaveStore::load(const std::string& key) {
  // A waiting removal reads as false, as do an absent key (-1) and a stored 0.
  if (auto it = waiting_.find(key); it != waiting_.end()) return it->second.value_or(false);
  return sea_storage_get(key.c_str()) == 1;
}

bool BrowserSaveStore::exists(const std::string& key) {
  if (auto it = waiting_.find(key); it != waiting_.end()) return it->second.has_value();
  return sea_storage_get(key.c_str()) != -1;
}

std::vector<std::pair<std::string, bool>> BrowserSaveStore::entries() const {
  // Asks the browser alone, so changes still in waiting_ do not show here.
  auto stored = parsed(sea_storage_entries());
  std::vector<std::pair<std::string, bool>> out;
  if (!stored.is_object()) return out;
  for (const auto& [key, value] : stored.items())
    out.emplace_back(key, value.is_boolean() && value.get<bool>());
  return out;
}

}  // namespace sea
