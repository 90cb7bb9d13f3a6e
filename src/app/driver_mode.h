#pragma once

#include "app/driver_ads.h"
#include "app/game.h"
#include "app/options.h"
#include "backends/driver/driver.h"
#include "backends/services/sqlite_save_store.h"
#include "runtime/controller_registry.h"
#include "runtime/event_journal.h"
#include "runtime/scene_loader.h"

namespace sea {

// Runs the driver protocol on standard input and output; the exit code.
int runDriverMode(const AppOptions& options, const LoadedScene& scene,
                  const ControllerRegistry& registry, SqliteSaveStore& store, GameLog& log,
                  EventJournal& journal);

}  // namespace sea
