/*
 * Keeps one yes-or-no mark in the save store, read and written under the same key.
 */
#include "flow/cleared_mark.h"

#include "host/save_store.h"

namespace sea {
namespace {

constexpr const char* kClearedKey = "clearedTheGame";

}  // namespace

bool hasClearedTheGame(SaveStore& store) {
  return store.load(kClearedKey);
}

void markTheGameCleared(SaveStore& store) {
  store.save(kClearedKey, true);
}

}  // namespace sea
