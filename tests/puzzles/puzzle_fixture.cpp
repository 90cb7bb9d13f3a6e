/*
 * Drives a puzzle scene from a test. A load builds the running scene that pressing, advancing and
 * reading then work on, so it has to come first. Time moves only in advance, which means that a
 * press followed by a read shows the state before any further frame.
 */
#include "puzzle_fixture.h"

#include <nlohmann/json.hpp>

#include "puzzles/puzzle_types.h"
#include "runtime/controller_registry.h"
#include "runtime/event_journal.h"
#include "runtime/runtime.h"
#include "runtime/scene.h"

namespace sea::test {

namespace {

const ControllerRegistry& puzzleRegistry() {
  // Built on first use and then shared by the scenes of all tests.
  static ControllerRegistry registry(puzzleTypes());
  return registry;
}

}  // namespace

void PuzzleFixture::load(const std::string& sceneText) {
  scene_ = std::make_unique<RunningScene>(sceneText, "puzzle.json", puzzleRegistry());
  ASSERT_TRUE(scene_->problems().empty()) << scene_->problems().report();
}

void PuzzleFixture::call(const std::string& controller, const std::string& operation) {
  ASSERT_TRUE(scene_->runtime().call(controller, operation)) << controller << "." << operation;
}

void PuzzleFixture::advance(double seconds) {
  target_ += seconds;
  // Frame times come from the frame count, so rounding does not pile up, and the part of a frame
  // left over stays in target_ for the next call. Advancing 0.99 s from zero runs 59 frames, and
  // 0.02 s more runs the 60th. The small tolerance lets a frame due exactly at the target run.
  while ((frame_ + 1) / 60.0 <= target_ + 1e-9) {
    ++frame_;
    scene_->runtime().frame(frame_ / 60.0);
  }
}

Node& PuzzleFixture::object(const std::string& name) {
  Node* n = scene_->runtime().scene().find(name);
  EXPECT_NE(n, nullptr) << name;
  return *n;
}

bool PuzzleFixture::shown(const std::string& name) {
  return object(name).isShown();
}

std::string PuzzleFixture::picture(const std::string& name) {
  const Picture* p = object(name).picture();
  return p ? p->name() : "";
}

std::int32_t PuzzleFixture::integer(const std::string& controller, const std::string& field) {
  ControllerSlot* slot = scene_->runtime().controller(controller);
  // std::get throws if the field holds another type than a 32-bit integer.
  return std::get<std::int32_t>(slot->type->field(field)->read(*slot->controller));
}

std::vector<std::string> PuzzleFixture::happenings() {
  std::vector<std::string> out;
  for (const auto& e : scene_->journal().take()) {
    if (e["type"] == "sound") out.push_back("sound " + e["slot"].get<std::string>());
    if (e["type"] == "log") out.push_back("log " + e["text"].get<std::string>());
  }
  return out;
}

}  // namespace sea::test
