#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "puzzles/puzzle_types.h"
#include "runtime/controller_registry.h"
#include "runtime/runtime.h"
#include "runtime/scene.h"
#include "runtime/scene_loader.h"
#include "support/test_services.h"

namespace sea::test {

// Runs a small scene with the puzzle classes on virtual time, frames of 1/60 s counted as the
// driver counts them.
class PuzzleFixture : public ::testing::Test {
 protected:
  void load(const std::string& sceneText) {
    Diagnostics problems;
    scene_ = loadSceneText(sceneText, "puzzle.json", ".", registry_, problems);
    ASSERT_TRUE(problems.empty()) << problems.report();
    runtime_ =
        std::make_unique<Runtime>(*scene_, registry_, host_.services, host_.audio, host_.journal);
    runtime_->start();
  }

  void call(const std::string& controller, const std::string& operation) {
    ASSERT_TRUE(runtime_->call(controller, operation)) << controller << "." << operation;
  }
  // Runs the frames of the next `seconds` of game time.
  void advance(double seconds) {
    target_ += seconds;
    while ((frame_ + 1) / 60.0 <= target_ + 1e-9) {
      ++frame_;
      runtime_->frame(frame_ / 60.0);
    }
  }
  Node& object(const std::string& name) {
    Node* n = runtime_->scene().find(name);
    EXPECT_NE(n, nullptr) << name;
    return *n;
  }
  bool shown(const std::string& name) { return object(name).isShown(); }
  std::string picture(const std::string& name) {
    const Picture* p = object(name).picture();
    return p ? p->name() : "";
  }
  std::int32_t integer(const std::string& controller, const std::string& field) {
    ControllerSlot* slot = runtime_->controller(controller);
    return std::get<std::int32_t>(slot->type->field(field)->read(*slot->controller));
  }
  // What happened since the last call, as "sound se1" and "log true".
  std::vector<std::string> happenings() {
    std::vector<std::string> out;
    for (const auto& e : host_.journal.take()) {
      if (e["type"] == "sound") out.push_back("sound " + e["slot"].get<std::string>());
      if (e["type"] == "log") out.push_back("log " + e["text"].get<std::string>());
    }
    return out;
  }

 private:
  ControllerRegistry registry_{puzzleTypes()};
  std::unique_ptr<LoadedScene> scene_;
  TestServices host_;
  std::unique_ptr<Runtime> runtime_;
  long frame_ = 0;
  double target_ = 0;
};

}  // namespace sea::test
