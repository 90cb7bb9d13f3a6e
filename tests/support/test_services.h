#pragma once

#include "backends/services/simulated_services.h"
#include "host/services.h"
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
  SimulatedServices ads{AdFill::none(), SimulationTiming{}, journal};
  Services services{log, store, ads.primary, ads.secondary, ads.review};
  SilentAudio audio;
};

}  // namespace sea::test
