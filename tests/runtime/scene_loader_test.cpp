/*
 * Checks the scene loader on scenes given as text or as a file: a good one must load without
 * problems, and a bad one must give no scene and say where the fault lies. The broken cases all
 * start from one good scene and swap a piece of its text, so what is reported comes from that
 * swap. They use a registry with a controller made for tests, while the shipped scene is loaded
 * with the game's own. The remaining tests check what a sound's layer takes over from its sound,
 * and that one load gathers several problems.
 */
#include "runtime/scene_loader.h"

#include <gtest/gtest.h>

#include "runtime/controller_registry.h"
#include "support/probe.h"
#include "support/scene_edits.h"
#include "support/shipped_scene.h"
#include "support/test_names.h"

namespace sea {
namespace {

using test::Probe;
using test::replaced;

// A scene that loads cleanly; each case below breaks one thing in it.
const char* const kGood = R"({
  "scene": "Test",
  "sounds": [{"name": "click", "frequency": 800, "duration": 0.1}],
  "pictures": [{"name": "p0", "draw": [{"rect": [0, 0, 10, 10], "color": "#ff0000"}]}],
  "objects": [
    {"name": "Root", "rect": [0, 0, 1080, 1920]},
    {"name": "Panel", "parent": "Root", "rect": [0, 0, 100, 100]},
    {"name": "Other", "parent": "Root", "rect": [0, 0, 100, 100]},
    {"name": "Text", "parent": "Root", "rect": [0, 0, 100, 100], "label": {"text": "x"}},
    {"name": "Button", "parent": "Root", "rect": [0, 0, 50, 50], "calls": ["Probe.PushButtonA"]}
  ],
  "controllers": [{"type": "Probe", "on": "Root", "fields": {
    "target": "Panel", "targets": ["Panel", "Other"], "se": "click", "label": "Text",
    "pictures": ["p0"], "flag": true, "count": 3}}]
})";

// The broken cases lean on this one: if the base scene had a problem of its own, a case could be
// refused for the wrong reason. The controller's fields take an object, a list of two objects, a
// sound, a text label, pictures, a flag and a number, so each of these lookups is shown to succeed
// before the cases make it fail.
TEST(SceneLoader, AGoodSceneLoadsWithoutProblems) {
  Diagnostics problems;
  auto scene = loadSceneText(kGood, "good.json", ".", test::probeRegistry(), problems);
  EXPECT_TRUE(problems.empty()) << problems.report();
  ASSERT_TRUE(scene);
  EXPECT_EQ(scene->definition.name, "Test");
}

TEST(SceneLoader, TheShippedSceneLoadsWithoutProblems) {
  Diagnostics problems;
  // The shipped file names the game's real controllers, which the test registry is not meant to
  // supply, so this load takes the game's registry. It also goes through the file reader, unlike
  // the other tests here, which hand over text.
  auto scene = loadSceneFile(std::string(SEA_SOURCE_DIR) + "/assets/scene/sea.json",
                             test::gameRegistry(), problems);
  EXPECT_TRUE(problems.empty()) << problems.report();
  EXPECT_TRUE(scene);
}

// Its where and message must both appear in the one diagnostic reported.
using BrokenCase = test::SceneFault;

// One run for each row of the table below: a piece of the good scene, its replacement, and the
// parts of the place and message that the problem must hold. The piece has to match the good
// scene's text exactly, spaces and quotes included, so an edit to that scene may call for edits in
// the rows.
class Broken : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(Broken, NamesTheProblemAndWhereItIs) {
  const auto& c = GetParam();
  Diagnostics problems;
  // A double comma is a fault of the JSON itself, a misspelt object one of the scene's meaning.
  // Both must come back the same way, as a listed problem and no scene; an exception that got out
  // of the loader would fail the test.
  auto scene = loadSceneText(replaced(kGood, c.from, c.to), "broken.json", ".",
                             test::probeRegistry(), problems);
  EXPECT_FALSE(scene);
  ASSERT_FALSE(problems.empty());
  EXPECT_TRUE(test::reports(problems, c.where, c.message)) << c.what << ":\n" << problems.report();
}

// The text in `what` becomes the test's name, so it must be unique. Some numbers explained: a
// layer at 9.95 with the sound's own 0.1 s ends at 10.05, past 10. 1e39 is too large for a float
// (about 3.4e38) but not for a double, while 1e400 is too large for both. 4294967296 is 2 to the
// 32nd and would become 0 if cut to 32 bits; 18446744073709551615 is 2 to the 64th less 1 and
// would turn into -1 if read as signed.
INSTANTIATE_TEST_SUITE_P(
    Cases, Broken,
    ::testing::Values(
        BrokenCase{"not JSON", R"("scene": "Test",)", R"("scene": "Test",,)", "broken.json",
                   "not valid JSON"},
        BrokenCase{"unknown type", R"("type": "Probe")", R"("type": "Prob")", "controller Prob",
                   "unknown controller type 'Prob'"},
        BrokenCase{"unknown field", R"("flag": true)", R"("flags": true)", "fields.flags",
                   "unknown field of Probe"},
        BrokenCase{"unknown operation", "Probe.PushButtonA", "Probe.PushButtonZ",
                   "object 'Button': calls[0]", "unknown operation 'PushButtonZ'"},
        BrokenCase{"call of no controller", "Probe.PushButtonA", "Nobody.PushButtonA",
                   "object 'Button': calls[0]", "no controller named 'Nobody'"},
        BrokenCase{"number operation on a button", "Probe.PushButtonA", "Probe.SetLevel",
                   "calls[0]", "needs a number"},
        BrokenCase{"missing object", R"("target": "Panel")", R"("target": "Pannel")",
                   "fields.target", "no object named 'Pannel'"},
        BrokenCase{"missing sound", R"("se": "click")", R"("se": "clack")", "fields.se",
                   "no sound named 'clack'"},
        BrokenCase{"wrong kind: number for object", R"("target": "Panel")", R"("target": 5)",
                   "fields.target", "wrong kind: expected object"},
        BrokenCase{"wrong kind: string for bool", R"("flag": true)", R"("flag": "yes")",
                   "fields.flag", "wrong kind: expected bool"},
        BrokenCase{"wrong kind: label without text", R"("label": "Text")", R"("label": "Panel")",
                   "fields.label", "has no text label"},
        BrokenCase{"wrong list size", R"(["Panel", "Other"])", R"(["Panel"])", "fields.targets",
                   "expected 2 objects, found 1"},
        BrokenCase{"duplicate object", R"("name": "Other")", R"("name": "Panel")", "object 'Panel'",
                   "duplicate object name 'Panel'"},
        BrokenCase{"unassigned field", R"("target": "Panel", )", "", "(Probe): target",
                   "field left unassigned"},
        BrokenCase{"missing parent", R"("name": "Other", "parent": "Root")",
                   R"("name": "Other", "parent": "Rot")", "object 'Other'", "parent 'Rot'"},
        BrokenCase{"unknown object key", R"("name": "Panel", )",
                   R"("name": "Panel", "colour": 1, )", "object 'Panel': colour", "unknown key"},
        BrokenCase{"bad wave", R"("frequency": 800,)", R"("wave": "buzz", "frequency": 800,)",
                   "sound 'click': wave", "expected sine"},
        BrokenCase{"layer past the longest sound", R"("duration": 0.1})",
                   R"("duration": 0.1, "layers": [{"at": 9.95}]})", "sound 'click': layers[0]: at",
                   "end by 10 s"},
        BrokenCase{"layer before the start", R"("duration": 0.1})",
                   R"("duration": 0.1, "layers": [{"frequency": 400}, {"at": -0.1}]})",
                   "sound 'click': layers[1]: at", "start at 0 s or later"},
        BrokenCase{"layer of a layer", R"("duration": 0.1})",
                   R"("duration": 0.1, "layers": [{"layers": []}]})",
                   "sound 'click': layers[0]: layers", "unknown key"},
        BrokenCase{"bad wave in a layer", R"("duration": 0.1})",
                   R"("duration": 0.1, "layers": [{"wave": "hum"}]})",
                   "sound 'click': layers[0]: wave", "expected sine"},
        BrokenCase{"negative decay", R"("duration": 0.1})", R"("duration": 0.1, "decay": -1})",
                   "sound 'click': decay", "must be 0"},
        BrokenCase{"bad colour", "#ff0000", "red", "picture 'p0': draw[0]: color",
                   "expected a colour"},
        BrokenCase{"bad draw primitive", R"({"rect": [0, 0, 10, 10], "color": "#ff0000"})",
                   R"({"square": 3})", "picture 'p0': draw[0]", "expected one of rect"},
        BrokenCase{"missing include", R"("scene": "Test",)",
                   R"("scene": "Test", "include": ["nowhere.json"],)", "include[0]", "cannot read"},
        BrokenCase{"empty include", R"("scene": "Test",)", R"("scene": "Test", "include": [""],)",
                   "broken.json: include[0]", "expected a file name, found \"\""},
        BrokenCase{"number beyond double range", R"("count": 3)", R"("count": 1e400)",
                   "broken.json: controllers[0].fields.count", "number overflow"},
        BrokenCase{"a key twice in an object", R"("name": "Panel", )",
                   R"("name": "Panel", "shown": true, "shown": false, )", "broken.json: objects[1]",
                   "duplicate key 'shown'"},
        BrokenCase{"a key twice in the file", R"("scene": "Test",)",
                   R"("scene": "Test", "scene": "Test",)", "broken.json", "duplicate key 'scene'"},
        BrokenCase{"a number for a mixer's parameters", R"("scene": "Test",)",
                   R"("scene": "Test", "mixers": {"Main": 5},)", "broken.json: mixers.Main",
                   "expected an object of parameter defaults"},
        BrokenCase{"mixers not an object", R"("scene": "Test",)",
                   R"("scene": "Test", "mixers": [1],)", "broken.json: mixers",
                   "expected an object of mixers"},
        BrokenCase{"line with an odd number of coordinates", R"({"rect": [0, 0, 10, 10], )",
                   R"({"line": [0, 0, 10, 10, 20], )", "picture 'p0': draw[0]: line",
                   "odd number of coordinates"},
        BrokenCase{"coordinate beyond float range", "[0, 0, 100, 100]", "[0, 0, 1e39, 100]",
                   "object 'Panel': rect", "within float range"},
        BrokenCase{"float field beyond float range", R"("count": 3)",
                   R"("count": 3, "speed": -1e39)", "fields.speed", "beyond float range"},
        BrokenCase{"int field beyond int range", R"("count": 3)", R"("count": 4294967296)",
                   "fields.count", "integer out of range"},
        BrokenCase{"int field beyond every signed range", R"("count": 3)",
                   R"("count": 18446744073709551615)", "fields.count", "integer out of range"},
        BrokenCase{"tune without its file", R"("scene": "Test",)",
                   R"("scene": "Test", "music": [{"name": "m", "carrier": "Root"}],)",
                   "music 'm': file", "missing"},
        BrokenCase{"tune file in a folder", R"("scene": "Test",)",
                   R"("scene": "Test", "music": [{"name": "m", "carrier": "Root",
                   "file": "../music/game.mp3"}],)",
                   "music 'm': file", "plain name of a built tune"},
        BrokenCase{"tune file of another kind", R"("scene": "Test",)",
                   R"("scene": "Test", "music": [{"name": "m", "carrier": "Root",
                   "file": "game.abc"}],)",
                   "music 'm': file", "found \"game.abc\""},
        BrokenCase{"tune given as notes", R"("scene": "Test",)",
                   R"("scene": "Test", "music": [{"name": "m", "carrier": "Root",
                   "file": "m.mp3", "notes": [[60, 1]]}],)",
                   "music 'm': notes", "unknown key"}),
    [](const auto& info) { return test::testName(info.param.what); });

TEST(SceneLoader, ALayerTakesItsSoundsToneWhereItGivesNone) {
  // The sound lasts 0.1 s, yet its first layer starts at 0.25: a layer may begin after the main
  // tone has ended. Between them the two layers leave out different keys, so each inherited value
  // is seen next to one the layer gives itself.
  std::string text = replaced(kGood, R"({"name": "click", "frequency": 800, "duration": 0.1})",
                              R"({"name": "click", "wave": "triangle", "frequency": 800,
                                  "frequencyEnd": 1200, "duration": 0.1, "decay": 0.4,
                                  "volume": 0.3, "layers": [
                                    {"at": 0.25, "frequency": 500, "volume": 0.2},
                                    {"at": 0.05, "wave": "noise", "duration": 0.3}]})");
  Diagnostics problems;
  auto scene = loadSceneText(text, "layers.json", ".", test::probeRegistry(), problems);
  ASSERT_TRUE(scene) << problems.report();
  // This and the references below point into `scene`, which has to stay alive until the last
  // check.
  const SoundDef& click = scene->definition.sounds.at(0);
  ASSERT_EQ(click.layers.size(), 2u);
  // Gives its own frequency and volume and takes wave, duration and decay from the sound. The end
  // frequency follows the layer's own 500, not the sound's 1200; otherwise what was written as a
  // steady tone would climb from 500 to 1200.
  const SoundDef& tone = click.layers[0];
  EXPECT_EQ(tone.wave, "triangle");
  EXPECT_FLOAT_EQ(tone.at, 0.25f);
  EXPECT_FLOAT_EQ(tone.frequency, 500);
  EXPECT_FLOAT_EQ(tone.frequencyEnd, 500) << "a layer's own frequency sweeps nowhere";
  EXPECT_FLOAT_EQ(tone.duration, 0.1f);
  EXPECT_FLOAT_EQ(tone.decay, 0.4f);
  EXPECT_FLOAT_EQ(tone.volume, 0.2f);
  // Gives no frequency, so start and end both come from the sound, 800 to 1200, even though its
  // wave is noise. Its volume of 0.3 is the sound's as well, not the 0.2 of the layer before it.
  const SoundDef& hiss = click.layers[1];
  EXPECT_EQ(hiss.wave, "noise");
  EXPECT_FLOAT_EQ(hiss.frequency, 800);
  EXPECT_FLOAT_EQ(hiss.frequencyEnd, 1200) << "no frequency given: the sound's sweep";
  EXPECT_FLOAT_EQ(hiss.duration, 0.3f);
  EXPECT_FLOAT_EQ(hiss.volume, 0.3f);
  // The sound's list of layers must not be handed down with the rest, or a layer would come to
  // hold layers of its own, which a scene file may not write either.
  EXPECT_TRUE(hiss.layers.empty());
}

TEST(SceneLoader, ReportsEveryProblemAtOnce) {
  // Each swap works on the result of the one before, so three faults add up in one text: a number
  // for a bool, an unknown operation and an unknown sound.
  std::string text = replaced(kGood, R"("flag": true)", R"("flag": 1)");
  text = replaced(text, "Probe.PushButtonA", "Probe.Nothing");
  text = replaced(text, R"("se": "click")", R"("se": "none")");
  Diagnostics problems;
  EXPECT_FALSE(loadSceneText(text, "broken.json", ".", test::probeRegistry(), problems));
  // Exactly three: the loader may neither stop at the first fault nor let one fault set off
  // further reports. The order they come in is left open.
  EXPECT_EQ(problems.list().size(), 3u) << problems.report();
}

}  // namespace
}  // namespace sea
