#pragma once

#include <string>
#include <utility>

#include "host/save_store.h"
#include "runtime/event_journal.h"

namespace sea {

// Passes every call to the real store and records saves and deletes in the journal, each with
// the error when it did not reach the disk.
class JournaledStore final : public SaveStore {
 public:
  JournaledStore(SaveStore& store, EventJournal& journal) : store_(store), journal_(journal) {}
  void save(const std::string& key, bool value) override {
    store_.save(key, value);
    record({{"type", "save"}, {"key", key}, {"value", value}});
  }
  bool load(const std::string& key) override { return store_.load(key); }
  bool exists(const std::string& key) override { return store_.exists(key); }
  void remove(const std::string& key) override {
    store_.remove(key);
    record({{"type", "delete"}, {"key", key}});
  }
  std::string lastFailure() const override { return store_.lastFailure(); }

 private:
  void record(nlohmann::json event) {
    if (std::string failure = store_.lastFailure(); !failure.empty()) event["error"] = failure;
    journal_.record(std::move(event));
  }

  SaveStore& store_;
  EventJournal& journal_;
};

}  // namespace sea
