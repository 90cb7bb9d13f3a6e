/*
 * Each change goes to the real store first and is journaled after, so that the failure text read
 * in between is the one left by that call.
 */
#include "runtime/journaled_store.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "runtime/event_journal.h"

namespace sea {
namespace {

void record(const SaveStore& store, EventJournal& journal, nlohmann::json event) {
  // An empty text means no failure, and the event then gets no "error" key.
  if (std::string failure = store.lastFailure(); !failure.empty()) event["error"] = failure;
  journal.record(std::move(event));
}

}  // namespace

void JournaledStore::save(const std::string& key, bool value) {
  store_.save(key, value);
  record(store_, journal_, {{"type", "save"}, {"key", key}, {"value", value}});
}

void JournaledStore::remove(const std::string& key) {
  store_.remove(key);
  record(store_, journal_, {{"type", "delete"}, {"key", key}});
}

}  // namespace sea
