/*
 * Loads a fresh copy of the shipped scene and strikes one restore call out of the continue control
 * before the caller starts a game on it.
 */
#include "support/restore_seam.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "runtime/scene_loader.h"
#include "support/shipped_scene.h"

namespace sea::test {

namespace {
constexpr const char* kContinueControl = "ConIma";
}  // namespace

std::unique_ptr<LoadedScene> sceneWithoutRestore(const std::string& restore) {
  Diagnostics problems;
  auto scene = loadSceneFile(std::string(SEA_SOURCE_DIR) + "/assets/scene/sea.json", gameRegistry(),
                             problems);
  EXPECT_TRUE(problems.empty()) << problems.report();
  if (!scene) return scene;
  for (ObjectDef& object : scene->definition.objects) {
    if (object.name != kContinueControl) continue;
    // std::remove only moves the kept calls forward, so it returns end() when nothing matched; the
    // erase then cuts off the leftover tail.
    const auto removed = std::remove(object.calls.begin(), object.calls.end(), "Item." + restore);
    EXPECT_NE(removed, object.calls.end()) << kContinueControl << " does not call " << restore;
    object.calls.erase(removed, object.calls.end());
  }
  return scene;
}

}  // namespace sea::test
