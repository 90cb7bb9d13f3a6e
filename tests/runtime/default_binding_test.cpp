/*
 * Checks how a controller's reference fields are bound when the scene file leaves them out: to the
 * object, label or sound that has the field's own name. Each test starts from one valid scene and
 * edits its text. The good cases build the scene and look at the probe's pointers, while the bad
 * ones must already fail in loading, with a single problem that names the field.
 */
#include <gtest/gtest.h>

#include "runtime/controller_registry.h"
#include "runtime/scene.h"
#include "runtime/scene_loader.h"
#include "support/probe.h"
#include "support/scene_edits.h"
#include "support/test_names.h"

namespace sea {
namespace {

using test::Probe;
using test::replaced;

// Objects and a sound named as the probe's reference fields, and others; the controller gives
// only its lists, which never bind by name.
const char* const kScene = R"({
  "scene": "Test",
  "sounds": [{"name": "se", "frequency": 800, "duration": 0.1}, {"name": "click", "duration": 0.1}],
  "pictures": [{"name": "p0", "draw": []}],
  "objects": [
    {"name": "Root", "rect": [0, 0, 1080, 1920]},
    {"name": "target", "parent": "Root"},
    {"name": "Other", "parent": "Root"},
    {"name": "label", "parent": "Root", "label": {"text": "x"}},
    {"name": "Words", "parent": "Root", "label": {"text": "y"}}
  ],
  "controllers": [{"type": "Probe", "on": "Root", "fields": {"targets": ["Other", "Words"], "pictures": ["p0"]}}]
})";

// The probe of a scene built from `text`, with its fields bound.
struct Bound {
  // Members are destroyed in reverse order, so the scene goes before the loaded data it was built
  // from. The probe pointer does not own its controller, which lives in the scene, and must not be
  // used after this struct is gone.
  std::unique_ptr<LoadedScene> loaded;
  std::unique_ptr<Scene> scene;
  Diagnostics problems;
  Probe* probe = nullptr;
};

// When loading fails, the result has no scene and a null probe, and its problems say why. Callers
// therefore check the probe first.
std::unique_ptr<Bound> bindScene(const std::string& text) {
  auto b = std::make_unique<Bound>();
  b->loaded = loadSceneText(text, "bind.json", ".", test::probeRegistry(), b->problems);
  if (!b->loaded) return b;
  b->scene = std::make_unique<Scene>(b->loaded->definition, b->loaded->resources,
                                     test::probeRegistry(), Scene::Hooks{}, b->problems);
  // The cast holds because the scene's one controller is a Probe. It has no name in the text, so
  // it is looked up by its type.
  b->probe = static_cast<Probe*>(b->scene->controller("Probe")->controller.get());
  return b;
}

TEST(DefaultBinding, AReferenceLeftOutBindsToWhatHasItsName) {
  auto b = bindScene(kScene);
  ASSERT_TRUE(b->probe) << b->problems.report();
  EXPECT_EQ(b->probe->target, b->scene->find("target"));
  // A label field binds to the label on the object, not to the object itself.
  EXPECT_EQ(b->probe->label, b->scene->find("label")->label());
  ASSERT_TRUE(b->probe->se.clip);
  EXPECT_EQ(b->probe->se.clip->name(), "se");
}

// The objects and the sound named after the fields are still in the scene here, so both choices
// are open and the given one must win.
TEST(DefaultBinding, WhatTheSceneGivesWinsOverTheName) {
  auto b =
      bindScene(replaced(kScene, R"("fields": {)",
                         R"("fields": {"target": "Other", "label": "Words", "se": "click", )"));
  ASSERT_TRUE(b->probe) << b->problems.report();
  EXPECT_EQ(b->probe->target, b->scene->find("Other"));
  EXPECT_EQ(b->probe->label, b->scene->find("Words")->label());
  EXPECT_EQ(b->probe->se.clip->name(), "click");
}

using Unbound = test::SceneFault;

class Unbindable : public ::testing::TestWithParam<Unbound> {};

// The place must match exactly, the message only in part. Exactly one problem is required, which
// also keeps the reads of the first entry valid.
TEST_P(Unbindable, IsAProblemAtTheControllersField) {
  const auto& c = GetParam();
  Diagnostics problems;
  EXPECT_FALSE(loadSceneText(replaced(kScene, c.from, c.to), "bind.json", ".",
                             test::probeRegistry(), problems));
  ASSERT_EQ(problems.list().size(), 1u) << problems.report();
  EXPECT_EQ(problems.list()[0].where, c.where);
  EXPECT_NE(problems.list()[0].what.find(c.message), std::string::npos) << problems.report();
}

// Each case breaks one field only: the lists name Other and Words, so taking out target or the
// text of label leaves them intact. The descriptions are turned into test names because GoogleTest
// does not accept spaces in them.
INSTANTIATE_TEST_SUITE_P(
    Cases, Unbindable,
    ::testing::Values(
        Unbound{"no object of the name", R"({"name": "target", "parent": "Root"},)", "",
                "bind.json: controller Probe (Probe): target",
                "field left unassigned (object), and no object is named 'target' to bind it to"},
        Unbound{"no sound of the name", R"({"name": "se", "frequency": 800, "duration": 0.1}, )",
                "", "bind.json: controller Probe (Probe): se",
                "field left unassigned (sound), and no sound is named 'se'"},
        Unbound{"an object of the name that is no text label",
                R"({"name": "label", "parent": "Root", "label": {"text": "x"}})",
                R"({"name": "label", "parent": "Root"})",
                "bind.json: controller Probe (Probe): label", "object 'label' has no text label"},
        Unbound{"a list, which never binds by name", R"("targets": ["Other", "Words"], )", "",
                "bind.json: controller Probe (Probe): targets",
                "field left unassigned (list of objects)"}),
    [](const auto& info) { return test::testName(info.param.what); });

}  // namespace
}  // namespace sea
