#pragma once

namespace sea {

class SaveStore;

// Whether the game has been played to its ending on this device: a mark kept under a key of
// its own, apart from the saved game's progress keys, so that erasing the saved game keeps it.
bool hasClearedTheGame(SaveStore& store);
void markTheGameCleared(SaveStore& store);

}  // namespace sea
