#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/running_scene.h"
#include "support/shipped_scene.h"

namespace sea::test {

// A fixture scene, given as JSON text, running on the game's controller types; the files it
// names are in `folder`.
class SceneHarness : public RunningScene {
 public:
  explicit SceneHarness(const std::string& sceneText, const std::filesystem::path& folder = ".")
      : RunningScene(sceneText, "fixture.json", gameRegistry(), folder) {
    EXPECT_TRUE(problems().empty()) << problems().report();
  }
};

}  // namespace sea::test
