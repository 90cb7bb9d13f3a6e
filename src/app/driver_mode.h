#pragma once

#include "backends/services/sqlite_save_store.h"
#include "runtime/controller_registry.h"
#include "runtime/event_journal.h"
#include "runtime/scene_loader.h"

namespace sea {

// Runs the driver protocol on standard input and output; the exit code.
int runDriverMode(const LoadedScene& scene, const ControllerRegistry& registry,
                  SqliteSaveStore& store, GameLog& log, EventJournal& journal);

}  // namespace sea
