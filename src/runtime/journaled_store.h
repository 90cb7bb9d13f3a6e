#pragma once

#include <string>

#include "host/save_store.h"

namespace sea {

class EventJournal;

// Passes every call to the real store and records saves and deletes in the journal, each with
// the error when it did not reach the disk.
class JournaledStore final : public SaveStore {
 public:
  JournaledStore(SaveStore& store, EventJournal& journal) : store_(store), journal_(journal) {}
  void save(const std::string& key, bool value) override;
  bool load(const std::string& key) override { return store_.load(key); }
  bool exists(const std::string& key) override { return store_.exists(key); }
  void remove(const std::string& key) override;
  std::string lastFailure() const override { return store_.lastFailure(); }
  std::size_t pending() const override { return store_.pending(); }
  void flush(int waitMs) override { store_.flush(waitMs); }

 private:
  SaveStore& store_;
  EventJournal& journal_;
};

}  // namespace sea
