/*
 * Builds the game's controller registry and the scene from the source tree on first use, and keeps
 * both until the process ends.
 */
#include "support/shipped_scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/controller_types.h"
#include "runtime/controller_registry.h"
#include "runtime/scene_loader.h"

namespace sea::test {

const ControllerRegistry& gameRegistry() {
  static ControllerRegistry registry(controllerTypes());
  return registry;
}

const LoadedScene& shippedScene(const ControllerRegistry& registry) {
  // Only the first call loads, so its registry is the one that counts; a later call's argument is
  // ignored.
  static std::unique_ptr<LoadedScene> scene = [&] {
    Diagnostics problems;
    auto s =
        loadSceneFile(std::string(SEA_SOURCE_DIR) + "/assets/scene/sea.json", registry, problems);
    EXPECT_TRUE(problems.empty()) << problems.report();
    return s;
  }();
  return *scene;
}

}  // namespace sea::test
