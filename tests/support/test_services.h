#pragma once

#include "backends/services/null_ads.h"
#include "runtime/audio_out.h"
#include "runtime/event_journal.h"
#include "support/memory_store.h"

namespace sea::test {

// The host services a runtime needs in a test: an enabled journal, a store in memory, networks
// with nothing to offer and no sound.
struct TestServices {
  TestServices() { journal.enable(); }
  TestServices(const TestServices&) = delete;
  TestServices& operator=(const TestServices&) = delete;

  EventJournal journal;
  MemoryStore store;
  GameLog log{journal, nullptr};
  NullPrimaryAdNetwork primary{journal};
  NullSecondaryAdNetwork secondary{journal};
  NullReviewService review{journal};
  Services services{log, store, primary, secondary, review};
  SilentAudio audio;
};

}  // namespace sea::test
