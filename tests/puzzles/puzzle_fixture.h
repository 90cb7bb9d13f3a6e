#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "support/running_scene.h"

namespace sea {
class Node;
}  // namespace sea

namespace sea::test {

// Runs a small scene with the puzzle classes on virtual time, frames of 1/60 s counted as the
// driver counts them.
class PuzzleFixture : public ::testing::Test {
 protected:
  void load(const std::string& sceneText);

  void call(const std::string& controller, const std::string& operation);
  // Runs the frames of the next `seconds` of game time.
  void advance(double seconds);
  Node& object(const std::string& name);
  bool shown(const std::string& name);
  std::string picture(const std::string& name);
  std::int32_t integer(const std::string& controller, const std::string& field);
  // What happened since the last call, as "sound se1" and "log true".
  std::vector<std::string> happenings();

 private:
  std::unique_ptr<RunningScene> scene_;
  long frame_ = 0;
  double target_ = 0;
};

}  // namespace sea::test
