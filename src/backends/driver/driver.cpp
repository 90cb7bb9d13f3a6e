/*
 * Drives the app by text commands: run() reads a line, execute() checks the command and its
 * argument count, one handler acts, and the answer is written as one line of JSON. Handlers reach
 * the app through the callbacks in target_ and ask for the runtime again in each command instead
 * of keeping a reference. Bad input becomes an answer with ok false, and reading goes on. The
 * clock is shared state: frames_ counts the frames run and requested_ the time asked for, and
 * advance, continueFrom and restart keep the two in step.
 */
#include "backends/driver/driver.h"

#include <cmath>
#include <istream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

#include "runtime/event_journal.h"
#include "runtime/runtime.h"
#include "runtime/scene.h"

namespace sea {
namespace {

using nlohmann::json;

json ok() {
  return {{"ok", true}};
}
json fail(const std::string& error) {
  return {{"ok", false}, {"error", error}};
}

// Takes the whole word or nothing: "12px" stops after 2 of 4 characters and is refused. stod
// throws on text without a number and on overflow, which becomes nullopt too; it does accept "nan"
// and "inf", hence the isfinite test.
std::optional<double> number(const std::string& s) {
  try {
    std::size_t used = 0;
    double v = std::stod(s, &used);
    if (used != s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
  } catch (...) {
    return std::nullopt;
  }
}

// Keeps six decimals for the answers: one frame, 1/60 s, reads 0.016667.
double rounded(double t) {
  return std::round(t * 1e6) / 1e6;
}

// How many arguments each command takes.
const std::map<std::string, std::size_t, std::less<>> kArity = {
    {"buttons", 0},  {"click", 2},      {"press", 1},  {"advance", 1}, {"shown", 1},   {"get", 1},
    {"text", 1},     {"wall", 0},       {"events", 0}, {"store", 0},   {"restart", 0}, {"ad", 1},
    {"call", 1},     {"screenshot", 1}, {"quit", 0},   {"pause", 0},   {"resume", 0},  {"ads", 0},
    {"language", 1}, {"key", 1},        {"pad", 1},
};

// Splits "Class.name"; false when the text is not of that form.
bool splitQualified(const std::string& s, std::string& owner, std::string& member) {
  // Only the first dot splits: "A.b.c" gives "A" and "b.c". A dot at either end, as in ".b" or
  // "A.", does not count as qualified.
  auto dot = s.find('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == s.size()) return false;
  owner = s.substr(0, dot);
  member = s.substr(dot + 1);
  return true;
}

}  // namespace

int Driver::run(std::istream& in, std::ostream& out) {
  std::string line;
  bool quit = false;
  while (!quit && std::getline(in, line)) {
    json answer = execute(line, quit);
    // An argument echoed in an error may hold invalid UTF-8, on which dump would throw by default;
    // replace puts a substitute character there. The flush lets a caller wait for each answer
    // before it sends the next command.
    out << answer.dump(-1, ' ', false, json::error_handler_t::replace) << '\n' << std::flush;
  }
  return 0;
}

json Driver::execute(const std::string& line, bool& quit) {
  std::istringstream words(line);
  std::vector<std::string> args;
  std::string command, word;
  words >> command;
  while (words >> word)
    args.push_back(word);
  // An empty line is answered as well, so answers stay matched one to one with input lines.
  if (command.empty()) return fail("empty command");
  auto arity = kArity.find(command);
  if (arity == kArity.end()) return fail("unknown command '" + command + "'");
  // A screenshot path may contain spaces: everything after the command is the path.
  if (command == "screenshot" && !args.empty()) {
    // Cut from the raw line, because splitting into words would lose runs of spaces: "screenshot
    // my  shot.png" keeps both spaces. The trim also drops the \r of a CRLF line, and the path
    // then counts as one argument.
    std::string path = line.substr(line.find(command) + command.size());
    path.erase(0, path.find_first_not_of(" \t"));
    path.erase(path.find_last_not_of(" \t\r") + 1);
    args = {path};
  }
  // The handlers index args without checking its size, so this test has to come before all of
  // them.
  if (args.size() != arity->second) {
    return fail("'" + command + "' takes " + std::to_string(arity->second) + " argument" +
                (arity->second == 1 ? "" : "s") + ", got " + std::to_string(args.size()));
  }
  if (command == "quit") {
    quit = true;
    return ok();
  }
  if (command == "advance") return advance(args);
  if (command == "click") return click(args);
  if (command == "press") return press(args);
  if (command == "buttons") return buttons();
  if (command == "shown") return shown(args);
  if (command == "get") return get(args);
  if (command == "text") return text(args);
  if (command == "wall") return wall();
  if (command == "call") return call(args);
  if (command == "key" || command == "pad") return key(command == "pad", args[0]);
  if (command == "language") return language(args);
  if (command == "restart") return restart();
  if (command == "pause" || command == "resume") return pause(command == "pause");
  if (command == "ads") {
    return target_.adScreen ? json{{"ok", true}, {"screen", target_.adScreen()}}
                            : fail("no advertising services to show");
  }
  if (command == "events") return events();
  if (command == "store") {
    json keys = json::object();
    for (const auto& [key, value] : target_.storeEntries())
      keys[key] = value;
    return {{"ok", true}, {"keys", keys}};
  }
  if (command == "screenshot") {
    std::string error = target_.screenshot(args[0]);
    return error.empty() ? json{{"ok", true}, {"path", args[0]}} : fail(error);
  }
  // Only "ad" gets this far, since every other command in kArity has returned above. A new command
  // needs its own branch before this point, or it would be taken for an ad action.
  std::string error = target_.endAd(args[0]);
  return error.empty() ? ok() : fail(error);
}

void Driver::continueFrom(double seconds) {
  // Rounds up to a whole frame: 1.01 s is 60.6 frames, so 61. The small subtraction keeps a
  // product that rounding left just above a whole number from gaining an extra frame.
  frames_ = static_cast<long long>(std::ceil(seconds * kFramesPerSecond - 1e-6));
  requested_ = time();
}

json Driver::events() {
  json answer = {{"ok", true}, {"events", json::array()}};
  // Without a journal the answer is an empty list, not an error.
  if (!target_.journal) return answer;
  if (std::size_t dropped = target_.journal->dropped()) answer["dropped"] = dropped;
  for (auto& e : target_.journal->take())
    answer["events"].push_back(std::move(e));
  return answer;
}

json Driver::advance(const std::vector<std::string>& args) {
  auto seconds = number(args[0]);
  constexpr double kMaxAdvance = 24 * 3600;
  if (!seconds || *seconds < 0 || *seconds > kMaxAdvance) {
    return fail("advance takes a number of seconds from 0 to 86400, got '" + args[0] + "'");
  }
  // Requests add up, so parts of a frame are not lost: "advance 0.01" runs no frame, as the first
  // ends at 0.016667, but a second one brings the total to 0.02 and runs it.
  requested_ += *seconds;
  // Frames are counted, not summed, so time never drifts; the slack absorbs decimal input
  // such as 0.1 that has no exact binary form.
  while (static_cast<double>(frames_ + 1) / kFramesPerSecond <= requested_ + 1e-9) {
    // Counted first, so that the frame is given the time at its end: the first frame gets 1/60,
    // not 0.
    ++frames_;
    target_.runtime().frame(time());
  }
  // The time of the last frame run, which can be a little behind requested_.
  return {{"ok", true}, {"time", rounded(time())}};
}

// An unset coveredBy counts as nothing covering the game.
std::optional<json> Driver::pressBlocked() {
  std::string cover = target_.coveredBy ? target_.coveredBy() : "";
  if (cover.empty()) return std::nullopt;
  return fail(cover + " covers the game: end it with 'ad ACTION'");
}

// Passes on changes only; repeating the current state is an error. advance does not look at
// paused_, so it goes on calling frame() during a pause.
json Driver::pause(bool paused) {
  if (paused == paused_)
    return fail(paused ? "the app is already paused" : "the app is not paused");
  paused_ = paused;
  target_.runtime().pause(paused);
  return ok();
}

json Driver::click(const std::vector<std::string>& args) {
  auto x = number(args[0]);
  auto y = number(args[1]);
  if (!x || !y) return fail("click takes two numbers, got '" + args[0] + " " + args[1] + "'");
  if (auto blocked = pressBlocked()) return *blocked;
  auto pressed = target_.runtime().press(static_cast<float>(*x), static_cast<float>(*y));
  return {{"ok", true}, {"pressed", pressed ? json(*pressed) : json(nullptr)}};
}

// Returns null with error set when nothing is found. A name with a dot inside is read as
// Class.field and is not looked up in the scene.
Node* Driver::object(const std::string& name, std::string& error) {
  Runtime& runtime = target_.runtime();
  std::string owner, member;
  if (!splitQualified(name, owner, member)) {
    Node* node = runtime.scene().find(name);
    if (!node) error = "no object named '" + name + "'";
    return node;
  }
  ControllerSlot* slot = runtime.controller(owner);
  if (!slot) {
    error = "no controller named '" + owner + "'";
    return nullptr;
  }
  const FieldBinding* field = slot->type->field(member);
  // The kind must be checked before the read below, because std::get throws when the variant holds
  // another type.
  if (!field || field->kind != FieldKind::Object) {
    error = "'" + name + "' is not an object field";
    return nullptr;
  }
  auto* node = static_cast<Node*>(std::get<SceneObject*>(field->read(*slot->controller)));
  if (!node) error = "'" + name + "' is not assigned";
  return node;
}

// Presses the middle of the object as a player would, and refuses with the reason when such a
// press would not reach it. With x 100 and w 40 the point is at x 120.
json Driver::press(const std::vector<std::string>& args) {
  std::string error;
  Node* node = object(args[0], error);
  if (!node) return fail(error);
  Runtime& runtime = target_.runtime();
  auto [x, y] = node->absolutePosition();
  float cx = x + node->def().w / 2, cy = y + node->def().h / 2;
  if (node->calls().empty() && !node->sliderCall())
    return fail("'" + args[0] + "' is not a button");
  if (!node->isVisible()) return fail("'" + args[0] + "' is hidden");
  if (auto blocked = pressBlocked()) return *blocked;
  // Asking what lies at the point first keeps the press from going to another object on top; null
  // means that nothing there takes a press, for example because the object is clipped.
  Node* hit = runtime.hitTest(cx, cy);
  if (hit != node) {
    return fail("'" + args[0] + "' is covered by " +
                (hit ? "'" + hit->name() + "'" : "nothing pressable (clipped)"));
  }
  auto pressed = runtime.press(cx, cy);
  return {{"ok", true}, {"pressed", *pressed}};
}

json Driver::buttons() {
  json list = json::array();
  for (const Button& b : target_.runtime().buttons()) {
    json calls = json::array();
    for (const auto& c : b.node->calls())
      calls.push_back(c.text);
    if (b.node->sliderCall()) calls.push_back(b.node->sliderCall()->text);
    // The hit area is held as two corners but reported as x, y, width and height: x0 10 and x1 50
    // give a width of 40.
    json button = {{"name", b.node->name()},
                   {"x", b.x},
                   {"y", b.y},
                   {"w", b.w},
                   {"h", b.h},
                   {"hit", {b.hit.x0, b.hit.y0, b.hit.x1 - b.hit.x0, b.hit.y1 - b.hit.y0}},
                   {"calls", calls}};
    if (b.node->sliderCall()) button["value"] = b.node->sliderValue();
    list.push_back(std::move(button));
  }
  return {{"ok", true}, {"buttons", list}};
}

json Driver::shown(const std::vector<std::string>& args) {
  std::string error;
  Node* node = object(args[0], error);
  if (!node) return fail(error);
  return {{"ok", true}, {"self", node->isShown()}, {"visible", node->isVisible()}};
}

json Driver::get(const std::vector<std::string>& args) {
  std::string owner, member;
  if (!splitQualified(args[0], owner, member))
    return fail("get takes Class.field, got '" + args[0] + "'");
  ControllerSlot* slot = target_.runtime().controller(owner);
  if (!slot) return fail("no controller named '" + owner + "'");
  const FieldBinding* field = slot->type->field(member);
  if (!field) return fail(slot->type->name + " has no field '" + member + "'");
  FieldValue v = field->read(*slot->controller);
  // Only plain values are answered; an object or a label matches none of these types and falls
  // through to the error, which names its kind.
  if (auto* b = std::get_if<bool>(&v)) return {{"ok", true}, {"value", *b}};
  if (auto* n = std::get_if<std::int32_t>(&v)) return {{"ok", true}, {"value", *n}};
  if (auto* f = std::get_if<float>(&v)) return {{"ok", true}, {"value", *f}};
  if (auto* s = std::get_if<std::string>(&v)) return {{"ok", true}, {"value", *s}};
  return fail("'" + args[0] + "' is a " + std::string(fieldKindName(field->kind)) +
              ", not a value; use shown or text");
}

json Driver::text(const std::vector<std::string>& args) {
  std::string owner, member;
  Runtime& runtime = target_.runtime();
  if (splitQualified(args[0], owner, member)) {
    ControllerSlot* slot = runtime.controller(owner);
    if (!slot) return fail("no controller named '" + owner + "'");
    const FieldBinding* field = slot->type->field(member);
    if (!field || field->kind != FieldKind::Text)
      return fail("'" + args[0] + "' is not a text label field");
    const std::string& source = std::get<TextLabel*>(field->read(*slot->controller))->text();
    // The label holds the source text; it goes through the runtime's translation, so the answer
    // follows the current language.
    return {{"ok", true}, {"text", runtime.translation()(source)}};
  }
  Node* node = runtime.scene().find(args[0]);
  if (!node) return fail("no object named '" + args[0] + "'");
  if (!node->label()) return fail("'" + args[0] + "' has no text label");
  return {{"ok", true}, {"text", runtime.translation()(node->label()->text())}};
}

json Driver::wall() {
  Node* panel = target_.runtime().scene().find("panelWalls");
  if (!panel) return fail("the scene has no view panel 'panelWalls'");
  Vec3 p = panel->localPosition();
  // The wall is null both when wallAt is unset and when the position is not a known wall.
  auto n = target_.wallAt ? target_.wallAt(p) : std::nullopt;
  return {{"ok", true}, {"position", {p.x, p.y, p.z}}, {"wall", n ? json(*n) : json(nullptr)}};
}

json Driver::call(const std::vector<std::string>& args) {
  std::string owner, member;
  if (!splitQualified(args[0], owner, member))
    return fail("call takes Class.Operation, got '" + args[0] + "'");
  Runtime& runtime = target_.runtime();
  ControllerSlot* slot = runtime.controller(owner);
  if (!slot) return fail("no controller named '" + owner + "'");
  const OperationBinding* op = slot->type->operation(member);
  if (!op) return fail(slot->type->name + " has no operation '" + member + "'");
  // An operation without a plain call is one that takes a number, which this command has no way to
  // pass.
  if (!op->call) return fail("'" + args[0] + "' takes a number; press its slider instead");
  // Goes straight to the operation without asking pressBlocked, so it works even while something
  // covers the game.
  runtime.call(owner, member);
  return ok();
}

json Driver::key(bool pad, const std::string& name) {
  Runtime& runtime = target_.runtime();
  std::optional<KeyAction> action;
  if (pad) {
    if (!isPadButton(name)) {
      std::string all;
      for (std::string_view b : padButtons())
        all += (all.empty() ? "" : ", ") + std::string(b);
      return fail("no gamepad button named '" + name + "'; the buttons are " + all);
    }
    action = KeyBindings::forPad(name);
  } else {
    if (!isKeyName(name)) {
      return fail("no key named '" + name +
                  "'; keys are Left, Right, Up, Down, Tab, Shift+Tab, Enter, Space, Escape, "
                  "Backspace, 0-9, A-Z, F1-F12");
    }
    action = runtime.keys().forKey(name);
  }
  // Only a key bound to an action can be blocked. An unbound one does nothing, so it is answered
  // as usual, with a null action and the current focus.
  if (action) {
    if (auto blocked = pressBlocked()) return *blocked;
  }
  auto pressed = action ? runtime.act(*action) : std::nullopt;
  std::string focus = runtime.focus();
  return {{"ok", true},
          {"action", action ? json(std::string(actionName(*action))) : json(nullptr)},
          {"pressed", pressed ? json(*pressed) : json(nullptr)},
          {"focus", focus.empty() ? json(nullptr) : json(focus)}};
}

json Driver::language(const std::vector<std::string>& args) {
  auto chosen = languageOfCode(args[0]);
  if (!chosen) return fail("language takes ja or en, got '" + args[0] + "'");
  // The app's own hook comes first because its choice lasts across restarts; without it only the
  // present runtime changes.
  if (target_.setLanguage) {
    target_.setLanguage(*chosen);
  } else {
    target_.runtime().setLanguage(*chosen);
  }
  return {{"ok", true}, {"language", std::string(languageCode(*chosen))}};
}

json Driver::restart() {
  target_.restart();
  // The clock starts again from zero, dropping any offset from continueFrom, so the next frame is
  // at 1/60 s. Clearing paused_ lets "pause" be accepted again.
  frames_ = 0;
  requested_ = 0;
  paused_ = false;
  return ok();
}

}  // namespace sea
