/*
 * Loads whole scenes from JSON text or scratch files and checks how their templates expand, or
 * which problems stop the load. The success tests follow one path: load with a Diagnostics, assert
 * that a scene came back, with the report as the failure text, then compare names, places, colours
 * and points of the expanded definition. The failure tests are mostly tables: a row supplies a
 * broken scene together with the place and the message that must be reported. The TemplateFaults
 * rows are text edits of the shared kPanels scene, so its exact wording and spacing are part of
 * those tests.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "runtime/controller_registry.h"
#include "runtime/scene_loader.h"
#include "support/probe.h"
#include "support/process.h"
#include "support/scene_edits.h"
#include "support/test_names.h"

namespace sea {
namespace {

using test::Probe;
using test::replaced;

// A panel of lamps from its name, its lamps' places and a colour that may be left out; each
// panel brings its controller, which binds the panel's lamps.
const char* const kPanels = R"({
  "scene": "Panels",
  "templates": [
    {"template": "dot", "draw": [{"circle": [0, 0, 5]}]},
    {"template": "panel", "params": ["name", "lamps"], "defaults": {"color": "#112233", "extra": []},
     "objects": [
       {"name": "${name}", "parent": "Root", "rect": [0, 0, 500, 500]},
       {"for": "lamp", "in": "${lamps}", "index": "n",
        "do": {"name": "${name}Lamp${n}", "parent": "${name}", "rect": ["${lamp.0}", "${lamp.1}", 50, 50],
               "calls": ["${name}.PushButtonA"], "draw": [{"rect": [0, 0, 50, 50], "color": "${color}"}, "${extra...}"]}}
     ],
     "controllers": [
       {"type": "Probe", "name": "${name}", "on": "${name}", "fields": {
         "target": "${name}",
         "targets": [{"for": "lamp", "in": 2, "do": "${name}Lamp${lamp}"}], "se": "click", "label": "Text", "pictures": []}}
     ]}
  ],
  "sounds": [{"name": "click", "frequency": 800, "duration": 0.1}],
  "objects": [
    {"name": "Root", "rect": [0, 0, 1080, 1920]},
    {"use": "panel", "name": "A", "lamps": [[10, 20], [70, 20], [130, 20]]},
    {"name": "Text", "parent": "Root", "rect": [0, 0, 100, 100], "label": {"text": "x"}},
    {"use": "panel", "name": "B", "lamps": [[5, 5], [5, 65]], "color": "#ff0000",
     "extra": [{"circle": [25, 25, 10], "color": "#ffffff"}]}
  ],
  "controllers": [{"type": "Probe", "name": "Own", "on": "Root", "fields": {
    "target": "Root", "targets": ["Root", "Text"], "se": "click", "label": "Text", "pictures": []}}]
})";

// Keeps the order of the definition and any duplicates, so a comparison with a list checks where
// an expanded object stands as well as that it exists.
std::vector<std::string> objectNames(const SceneDefinition& scene) {
  std::vector<std::string> names;
  for (const ObjectDef& o : scene.objects)
    names.push_back(o.name);
  return names;
}

// Finds the first object of that name by linear search. The reference points into the scene, which
// must outlive it and hold at least one object, since the fallback takes the front.
const ObjectDef& object(const SceneDefinition& scene, const std::string& name) {
  for (const ObjectDef& o : scene.objects) {
    if (o.name == name) return o;
  }
  // ASSERT macros return void and cannot be used in a function that returns a value, so a missing
  // name is recorded as a non-fatal failure and the caller goes on with the first object.
  ADD_FAILURE() << "no object " << name;
  return scene.objects.front();
}

// Covers the ordinary features of a template in one scene: named arguments, defaults, loops over a
// list and over a count, item access, list spreads, and a controller that comes with the objects.
TEST(SceneTemplates, AUseIsReplacedInPlaceAndBringsItsOtherSectionsAfterTheFilesOwn) {
  Diagnostics problems;
  auto scene = loadSceneText(kPanels, "panels.json", ".", test::probeRegistry(), problems);
  // The assertion has to be fatal, because the next line dereferences the result.
  ASSERT_TRUE(scene) << problems.report();
  const SceneDefinition& def = scene->definition;
  // Text stays between the two panels because a use expands where it is written. The lamp names
  // end in 1, 2, 3: the loop's index counts from 1, not 0.
  EXPECT_EQ(objectNames(def), (std::vector<std::string>{"Root", "A", "ALamp1", "ALamp2", "ALamp3",
                                                        "Text", "B", "BLamp1", "BLamp2"}));
  const ObjectDef& lamp = object(def, "ALamp3");
  EXPECT_EQ(lamp.parent, "A");
  // The third lamp of A is [130, 20]. Its items 0 and 1 become x and y, still as numbers although
  // they are written as quoted references, and the template's fixed 50 by 50 gives the size.
  EXPECT_EQ((std::vector<float>{lamp.x, lamp.y, lamp.w, lamp.h}),
            (std::vector<float>{130, 20, 50, 50}));
  EXPECT_EQ(lamp.calls, (std::vector<std::string>{"A.PushButtonA"}));
  // The template's draw list has two entries, a rectangle and the spread of `extra`. A leaves
  // `extra` at its default, an empty list, so the rectangle alone remains. The fatal check guards
  // the index on the next line.
  ASSERT_EQ(lamp.draw.size(), 1u) << "an empty list spread adds nothing";
  // Each pair of hex digits is divided by 255, and a colour written without alpha gets alpha 1.
  EXPECT_EQ(lamp.draw[0].color, (Color{0x11 / 255.0f, 0x22 / 255.0f, 0x33 / 255.0f, 1}))
      << "the default colour";
  const ObjectDef& other = object(def, "BLamp2");
  // B passes one circle as `extra`, so the list holds the template's rectangle and then that
  // circle, 1 + 1 = 2. The kinds and colours below depend on this order.
  ASSERT_EQ(other.draw.size(), 2u) << "the extra primitive is spread into the list";
  EXPECT_EQ(other.draw[0].color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(other.draw[1].kind, DrawOp::Kind::Circle);

  std::vector<std::string> controllers;
  for (const ControllerDef& c : def.controllers)
    controllers.push_back(c.name);
  // The scene's own controller comes first, although the uses that bring A and B are written above
  // it in the text.
  EXPECT_EQ(controllers, (std::vector<std::string>{"Own", "A", "B"}));
  // The loop here has a count, `"in": 2`, so its variable is itself the number and runs 1, 2. The
  // count is fixed in the template and does not follow the number of lamps, so a panel with fewer
  // than two lamps would bind a name that does not exist.
  EXPECT_EQ(def.controllers[2].fields.at("targets"), (nlohmann::json{"BLamp1", "BLamp2"}));
}

// Nested uses add up their offsets. The drawing `sea` places waves and a buoy, and the wall then
// places `sea`, so a primitive is moved by both `at` values.
TEST(SceneTemplates, ADrawingIsMovedByItsUseAndRepeatedStepByStep) {
  const char* const text = R"({
    "scene": "Waves",
    "templates": [
      {"template": "wave", "defaults": {"color": "#ffffff"},
       "draw": [{"line": [0, 0, 40, -12, 80, 0], "width": 5, "color": "${color}"}]},
      {"template": "buoy", "draw": [{"circle": [0, 0, 10]}, {"rect": [-2, -30, 4, 20]},
                                   {"text": "1", "at": [-10, -60, 20, 20]}]},
      {"template": "sea", "draw": [{"use": "wave", "at": [-300, 600], "repeat": [3, 300, 0]},
                                   {"use": "buoy", "at": [500, 650]}]}
    ],
    "objects": [{"name": "Wall", "rect": [0, 0, 1080, 1440], "draw": [
      {"rect": [0, 0, 1080, 1440], "color": "#0000ff"},
      {"use": "sea", "at": [0, 100]},
      {"use": "wave", "at": [7, 8], "color": "#ff0000"}
    ]}]
  })";
  Diagnostics problems;
  auto scene = loadSceneText(text, "waves.json", ".", test::probeRegistry(), problems);
  ASSERT_TRUE(scene) << problems.report();
  const DrawList& draw = scene->definition.objects.at(0).draw;
  // The wall's own rectangle is entry 0, the repeated waves are 1 to 3, the buoy's circle,
  // rectangle and text are 4 to 6, and the wave used directly is 7. The indices below rely on this
  // layout.
  ASSERT_EQ(draw.size(), 1u + 3 + 3 + 1);
  for (int k = 0; k < 3; ++k) {
    // The repeat [3, 300, 0] makes three copies, each 300 further right: they start at -300, 0 and
    // 300.
    const float x = -300 + 300.0f * k;
    // The height is 0 + 600 from the use in `sea` + 100 from the use on the wall = 700. The crest,
    // at -12, comes to 688.
    EXPECT_EQ(draw[1 + k].points, (std::vector<float>{x, 700, x + 40, 688, x + 80, 700})) << k;
  }
  // The centre [0, 0] moves by [500, 650] and then by [0, 100]. The radius is a length, not a
  // place, and stays 10.
  EXPECT_EQ((std::vector<float>{draw[4].x, draw[4].y, draw[4].radius}),
            (std::vector<float>{500, 750, 10}))
      << "a circle moves by its centre";
  // The corner [-2, -30] comes to 498 and -30 + 750 = 720, while width and height are untouched.
  EXPECT_EQ((std::vector<float>{draw[5].x, draw[5].y, draw[5].w, draw[5].h}),
            (std::vector<float>{498, 720, 4, 20}));
  EXPECT_EQ((std::vector<float>{draw[6].x, draw[6].y}), (std::vector<float>{490, 690}))
      << "a text moves by its box";
  // This use stands outside `sea`, so just its own [7, 8] applies: the crest is at 40 + 7 = 47 and
  // -12 + 8 = -4.
  EXPECT_EQ(draw[7].points, (std::vector<float>{7, 8, 47, -4, 87, 8}));
  // The argument replaces the default white for this use; the waves inside `sea` were given no
  // colour.
  EXPECT_EQ(draw[7].color, (Color{1, 0, 0, 1}));
}

// Guards against a drawing expanded for one use being handed to another use of the same template
// without regard to its arguments. The green use stands between two red ones so that such a mix-up
// would show in the colours.
TEST(SceneTemplates, UsesOfOneDrawingWithOtherArgumentsDrawWithTheirs) {
  const char* const text = R"({
    "scene": "Dots",
    "templates": [{"template": "dot", "params": ["color"],
                   "draw": [{"circle": [0, 0, 5], "color": "${color}"}]}],
    "objects": [{"name": "Wall", "rect": [0, 0, 100, 100], "draw": [
      {"use": "dot", "color": "#ff0000", "at": [10, 0]},
      {"use": "dot", "color": "#00ff00", "at": [20, 0]},
      {"use": "dot", "color": "#ff0000", "at": [30, 0], "repeat": [2, 0, 5]}
    ]}]
  })";
  Diagnostics problems;
  auto scene = loadSceneText(text, "dots.json", ".", test::probeRegistry(), problems);
  ASSERT_TRUE(scene) << problems.report();
  const DrawList& draw = scene->definition.objects.at(0).draw;
  // Two single uses and one repeated twice: 1 + 1 + 2.
  ASSERT_EQ(draw.size(), 4u);
  const Color red{1, 0, 0, 1}, green{0, 1, 0, 1};
  EXPECT_EQ((std::vector<Color>{draw[0].color, draw[1].color, draw[2].color, draw[3].color}),
            (std::vector<Color>{red, green, red, red}));
  // The last two share x 30 because the repeat steps by [0, 5].
  EXPECT_EQ((std::vector<float>{draw[0].x, draw[1].x, draw[2].x, draw[3].x}),
            (std::vector<float>{10, 20, 30, 30}));
  // The first copy of a repeat stands at `at` itself and the second is one step on, so y is 0 + 5.
  EXPECT_EQ(draw[3].y, 5);
}

// A scaled use draws the template larger or smaller about its origin: every point, box, corner,
// line width and text size, then moves it.
TEST(SceneTemplates, AScaledDrawingGrowsAboutItsOriginThenMoves) {
  const char* text = R"({
    "scene": "Scaled",
    "templates": [{"template": "mark", "draw": [
      {"rect": [10, 20, 30, 40], "radius": 5},
      {"line": [0, 0, 10, 10], "width": 2},
      {"circle": [10, 10, 4], "outline": 1},
      {"text": "A", "at": [0, 0, 20, 10], "size": 8}
    ]}],
    "objects": [{"name": "Wall", "rect": [0, 0, 100, 100], "draw": [
      {"use": "mark", "at": [100, 200], "scale": 2}
    ]}]
  })";
  Diagnostics problems;
  auto scene = loadSceneText(text, "scaled.json", ".", test::probeRegistry(), problems);
  ASSERT_TRUE(scene) << problems.report();
  const DrawList& draw = scene->definition.objects.at(0).draw;
  ASSERT_EQ(draw.size(), 4u);
  // The order of the two steps matters: 10 * 2 + 100 = 120, whereas moving first would give (10 +
  // 100) * 2 = 220. The corner radius doubles with the box, from 5 to 10.
  EXPECT_EQ((std::vector<float>{draw[0].x, draw[0].y, draw[0].w, draw[0].h, draw[0].radius}),
            (std::vector<float>{120, 240, 60, 80, 10}));
  EXPECT_EQ(draw[1].points, (std::vector<float>{100, 200, 120, 220}));
  EXPECT_EQ(draw[1].thickness, 4);
  // The circle's outline arrives in the same `thickness` field as a line's width and is scaled
  // likewise, from 1 to 2.
  EXPECT_EQ((std::vector<float>{draw[2].x, draw[2].y, draw[2].radius, draw[2].thickness}),
            (std::vector<float>{120, 220, 8, 2}));
  // Both the text's box and its letter size are scaled: 20 by 10 becomes 40 by 20, and size 8
  // becomes 16.
  EXPECT_EQ((std::vector<float>{draw[3].x, draw[3].y, draw[3].w, draw[3].h, draw[3].size}),
            (std::vector<float>{100, 200, 40, 20, 16}));
}

// A drawing that one use made is made again where the same use stands otherwise: what that
// finds there is reported as if the first use had not been.
struct DrawingAgain {
  // Also the source of the test's name and of the value GoogleTest prints, so it has to differ
  // from row to row.
  const char* what;
  // JSON list items without the enclosing brackets: `templates` goes into the scene's template
  // list, `draw` into the draw list of the object Wall.
  std::string templates, draw;
  std::string where, message;
};

// GoogleTest finds this overload through the type's namespace and prints the row's description
// instead of the raw bytes of the struct.
void PrintTo(const DrawingAgain& c, std::ostream* os) {
  *os << c.what;
}

class DrawingsAgain : public ::testing::TestWithParam<DrawingAgain> {};

TEST_P(DrawingsAgain, AreCheckedWhereTheyStand) {
  const auto& c = GetParam();
  const std::string text =
      R"({"scene": "Again", "templates": [)" + c.templates +
      R"(], "objects": [{"name": "Wall", "rect": [0, 0, 100, 100], "draw": [)" + c.draw + "]}]}";
  Diagnostics problems;
  EXPECT_FALSE(loadSceneText(text, "again.json", ".", test::probeRegistry(), problems));
  // The report is cut to 2000 characters because a scene that expands into thousands of entries
  // could otherwise flood the test's output.
  EXPECT_TRUE(test::reports(problems, c.where, c.message)) << c.what << ":\n"
                                                           << problems.report().substr(0, 2000);
}

// Templates c1 to c15, each drawing the one before it; c1 draws `pair`.
std::string chainOfDrawings() {
  // The text has no comma at either end, so whoever puts other templates before it must supply the
  // comma, as the first case below does.
  std::string chain = R"({"template": "c1", "draw": [{"use": "pair"}]})";
  for (int k = 2; k <= 15; ++k) {
    chain += R"(, {"template": "c)" + std::to_string(k) + R"(", "draw": [{"use": "c)" +
             std::to_string(k - 1) + R"("}]})";
  }
  return chain;
}

// In each case an earlier use of the drawing is fine and a later one is not. First, `pair` alone
// is shallow, but c15 down to c1 are 15 templates and `pair` the 16th, so the `leaf` inside it is
// refused. Second, `x` uses `y` with n 0, whose loop makes nothing; `y` with n 1 reaches `x`,
// which uses `y` again. Third, four uses of 10000 circles are accepted and the fifth, draw[4], is
// refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, DrawingsAgain,
    ::testing::Values(
        DrawingAgain{"too deep the second time",
                     R"({"template": "leaf", "draw": [{"circle": [0, 0, 1]}]},
                        {"template": "pair", "draw": [{"use": "leaf"}]}, )" +
                         chainOfDrawings(),
                     R"({"use": "pair"}, {"use": "c15"})",
                     "(template 'c1' in again.json)[0] (template 'pair' in again.json)[0]",
                     "templates used 16 deep"},
        DrawingAgain{"inside a template it uses, the second time",
                     R"({"template": "x", "draw": [{"use": "y", "n": 0}]},
                        {"template": "y", "params": ["n"],
                         "draw": [{"for": "i", "in": "${n}", "do": {"use": "x"}}]})",
                     R"({"use": "x"}, {"use": "y", "n": 1})",
                     "draw[1] (template 'y' in again.json)[0] (template 'x' in again.json)[0]",
                     "template 'y' uses itself"},
        DrawingAgain{"beyond what the scene may make, the fifth time",
                     R"({"template": "dots",
                         "draw": [{"for": "i", "in": 10000, "do": {"circle": [0, 0, 1]}}]})",
                     R"({"use": "dots"}, {"use": "dots"}, {"use": "dots"}, {"use": "dots"},
                        {"use": "dots"}, {"use": "dots"})",
                     "again.json: object 'Wall': draw[4] (template 'dots' in again.json)",
                     "expands to more than the scene allows"}),
    [](const auto& info) { return test::testName(info.param.what); });

// The main file uses `box` although just the included file defines it, so templates have to be
// gathered from both files before any use is expanded.
TEST(SceneTemplates, TemplatesOfAnIncludedFileServeEveryFile) {
  test::ScratchDir dir;
  // The stream is a temporary, destroyed at the end of the statement, so the file is flushed and
  // closed before the scene is loaded.
  std::ofstream(dir.path() / "scene.json") << R"({"scene": "T", "include": ["parts.json"],
    "objects": [{"use": "box", "name": "Early"}]})";
  std::ofstream(dir.path() / "parts.json") << R"({"templates": [
    {"template": "box", "params": ["name"], "objects": [{"name": "${name}", "rect": [1, 2, 3, 4]}]}],
    "objects": [{"use": "box", "name": "Late"}]})";
  Diagnostics problems;
  auto scene = loadSceneFile(dir.path() / "scene.json", test::probeRegistry(), problems);
  ASSERT_TRUE(scene) << problems.report();
  // The objects of the including file come first, then those of the included one.
  EXPECT_EQ(objectNames(scene->definition), (std::vector<std::string>{"Early", "Late"}));
}

using TemplateFault = test::SceneFault;

class TemplateFaults : public ::testing::TestWithParam<TemplateFault> {};

// Every problem names the use, the template and, inside it, the entry and the key.
TEST_P(TemplateFaults, AreReportedAtTheUseAndInTheTemplate) {
  const auto& c = GetParam();
  // The fragments in `from` each occur once in kPanels and must match it character for character,
  // so a change to that scene's wording or spacing has to be carried into the rows below.
  const std::string text = replaced(kPanels, c.from, c.to);
  Diagnostics problems;
  EXPECT_FALSE(loadSceneText(text, "panels.json", ".", test::probeRegistry(), problems));
  EXPECT_TRUE(test::reports(problems, c.where, c.message)) << c.what << ":\n" << problems.report();
}

// The expected places show how far a fault got. If substitution itself fails, the place ends at
// the use and its template; if an entry was made and is wrong, it is named too: the bad "x" of the
// second lamp arrives through `${lamp.0}` and is reported at the rect of ALamp2. An entry without
// a name is given by its position counting from 1, so the use after Root is object #2, while
// entries of a draw list count from 0, as in draw[0].
INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateFaults,
    ::testing::Values(
        TemplateFault{"a wrong key in an entry the template makes", R"("rect": [0, 0, 500, 500])",
                      R"("rect": [0, 0, 500, 500], "colour": 1)",
                      "panels.json: object 'A' (template 'panel' in panels.json): object 'A': "
                      "colour",
                      "unknown key"},
        TemplateFault{"a wrong value that an argument brings", R"([[10, 20], [70, 20])",
                      R"([[10, 20], ["x", 20])",
                      "panels.json: object 'A' (template 'panel' in panels.json): object "
                      "'ALamp2': rect",
                      "within float range"},
        TemplateFault{"a name the use's controller binds that does not exist",
                      R"("target": "${name}")", R"("target": "${name}Box")",
                      "panels.json: object 'A' (template 'panel' in panels.json): controller Probe "
                      "(A): fields.target",
                      "no object named 'ABox'"},
        TemplateFault{"an unknown template", R"("use": "panel", "name": "A")",
                      R"("use": "panels", "name": "A")", "panels.json: object 'A': use",
                      "no template named \"panels\""},
        TemplateFault{"a parameter left out", R"("use": "panel", "name": "A", )",
                      R"("use": "panel", )", "panels.json: object #2",
                      "template 'panel' needs the parameter 'name'"},
        TemplateFault{"an argument the template does not take", R"("use": "panel", "name": "A", )",
                      R"("use": "panel", "name": "A", "size": 3, )",
                      "panels.json: object 'A': size", "template 'panel' has no parameter 'size'"},
        TemplateFault{"a reference to no parameter", R"("${name}Lamp${n}")", R"("${name}Lamp${m}")",
                      "panels.json: object 'A' (template 'panel' in panels.json)",
                      "'${m}' names no parameter of the template"},
        TemplateFault{"a list put into a text", R"("${name}Lamp${n}")", R"("${name}Lamp${lamp}")",
                      "panels.json: object 'A' (template 'panel' in panels.json)",
                      "only a text or a number"},
        TemplateFault{"an item a list does not have", R"("${lamp.1}")", R"("${lamp.2}")",
                      "panels.json: object 'A' (template 'panel' in panels.json)",
                      "[10,20] has no '2'"},
        TemplateFault{"a spread of no list", R"("${extra...}")", R"("${color...}")",
                      "panels.json: object 'A' (template 'panel' in panels.json)",
                      "spreads a list"},
        TemplateFault{"a loop over no list", R"("in": "${lamps}")", R"("in": "${color}")",
                      "panels.json: object 'A' (template 'panel' in panels.json)",
                      "a loop goes over a list or a count"},
        TemplateFault{"a loop with a stray key", R"("index": "n",)", R"("index": "n", "step": 1,)",
                      "panels.json: object 'A' (template 'panel' in panels.json)", "not 'step'"},
        TemplateFault{
            "a template that uses itself", R"({"name": "${name}", "parent": "Root",)",
            R"({"use": "panel", "name": "X", "lamps": []}, {"name": "${name}", "parent": "Root",)",
            "panels.json: object 'A' (template 'panel' in panels.json): object 'X'",
            "template 'panel' uses itself"},
        TemplateFault{"a drawing used as objects",
                      R"({"name": "Root", "rect": [0, 0, 1080, 1920]},)",
                      R"({"name": "Root", "rect": [0, 0, 1080, 1920]}, {"use": "dot"},)",
                      "panels.json: object #2", "template 'dot' is a drawing"},
        TemplateFault{"objects used as a drawing",
                      R"({"rect": [0, 0, 50, 50], "color": "${color}"})", R"({"use": "panel"})",
                      "object 'ALamp1': draw[0]", "template 'panel' is no drawing"},
        TemplateFault{
            "a bad place for a drawing", R"("name": "Root", "rect": [0, 0, 1080, 1920])",
            R"("name": "Root", "rect": [0, 0, 1080, 1920], "draw": [{"use": "dot", "at": [1]}])",
            "object 'Root': draw[0]: at", "expected [x, y]"},
        TemplateFault{
            "a scale of nothing", R"("name": "Root", "rect": [0, 0, 1080, 1920])",
            R"("name": "Root", "rect": [0, 0, 1080, 1920], "draw": [{"use": "dot", "scale": 0}])",
            "object 'Root': draw[0]: scale", "expected a number above 0"},
        TemplateFault{
            "a repeat beyond its bound", R"("name": "Root", "rect": [0, 0, 1080, 1920])",
            R"("name": "Root", "rect": [0, 0, 1080, 1920], "draw": [{"use": "dot", "repeat": [5000, 1, 0]}])",
            "object 'Root': draw[0]: repeat", "expected [count 1 to 1000"},
        TemplateFault{"a second template of a name", R"("templates": [)",
                      R"("templates": [{"template": "panel", "objects": []}, )",
                      "panels.json: template 'panel'", "a second template named 'panel'"},
        TemplateFault{"a template of an unknown section", R"("templates": [)",
                      R"("templates": [{"template": "odd", "pictures": [], "shapes": []}, )",
                      "panels.json: template 'odd': shapes", "unknown key"}),
    [](const auto& info) { return test::testName(info.param.what); });

// The limit has to act while the expansion is running: t12 stands for 10000 to the power of 12
// objects, which could never be built first and counted afterwards.
TEST(SceneTemplates, TemplatesThatMultiplyEachOtherAreStoppedWithAProblem) {
  std::string templates = R"({"template": "t0", "objects": [{"name": "X"}]})";
  // t12 down to t0 is a chain of 13 templates, short of the 16 at which depth is refused, so it is
  // the size limit that this scene meets. Keep the chain short if it is changed.
  for (int k = 1; k <= 12; ++k) {
    const std::string inner = "t" + std::to_string(k - 1);
    // For k = 1 this appends a template t1 whose loop uses t0 10000 times. The leading comma joins
    // it to the templates already in the string.
    templates += R"(, {"template": "t)" + std::to_string(k) +
                 R"(", "objects": [{"for": "i", "in": 10000, "do": {"use": ")" + inner + R"("}}]})";
  }
  const std::string text =
      R"({"scene": "T", "templates": [)" + templates + R"(], "objects": [{"use": "t12"}]})";
  Diagnostics problems;
  EXPECT_FALSE(loadSceneText(text, "many.json", ".", test::probeRegistry(), problems));
  EXPECT_TRUE(test::reports(problems, "", "expands to more than the scene allows"))
      << problems.report().substr(0, 2000);
}

}  // namespace
}  // namespace sea
