#pragma once

#include "app/options.h"
#include "runtime/controller_registry.h"
#include "runtime/event_journal.h"
#include "runtime/scene_loader.h"

namespace sea {

class SaveStore;

// Plays the game in a window until it is closed; the exit code. Without a Japanese or an
// emoji font it says which package to install and returns 2.
int runWindowMode(const AppOptions& options, const LoadedScene& scene,
                  const ControllerRegistry& registry, SaveStore& store, GameLog& log,
                  EventJournal& journal);

}  // namespace sea
