/*
 * Steps a whole game through fixed frames on a store in memory, so that a search can try presses
 * and take them back. openOn writes the keys and restarts, newGame or continueGame leads on to
 * play, and a press followed by waitOut plays one move. world turns the state into a string to
 * compare, while snapshot and restore rewind it within one opening. Wall lists, button centres and
 * the filters of world are kept between calls, which relies on each load building the same objects
 * in the same order.
 */
#include "support/search_session.h"

#include "app/game.h"
#include "host/controller_class.h"
#include "navigation/wall_table.h"
#include "runtime/audio_out.h"
#include "runtime/event_journal.h"
#include "runtime/runtime.h"
#include "runtime/scene.h"
#include "support/memory_store.h"
#include "support/shipped_scene.h"

namespace sea::test {

namespace {

constexpr double kFrame = 1.0 / 60;
// The height of the view above the inventory bar.
constexpr float kViewHeight = 1440;
// Longer than any sequence of the game: a wait that reaches it has met a loop.
constexpr double kLongestWait = 120;

std::vector<std::string> callTexts(const Node& node) {
  std::vector<std::string> texts;
  for (const BoundCall& call : node.calls())
    texts.push_back(call.text);
  return texts;
}

}  // namespace

// A button without calls does not count as navigating. The prefix must stand at the very start:
// "move.X" passes, "Item.move.X" does not.
bool onlyNavigates(const std::vector<std::string>& calls) {
  if (calls.empty()) return false;
  for (const std::string& call : calls) {
    if (call.rfind("move.", 0) != 0) return false;
  }
  return true;
}

// Built in this order and destroyed in reverse. The log takes the journal and the game takes all
// the others, so the game has to stay last.
struct SearchSession::Parts {
  explicit Parts(const LoadedScene& scene)
      : game(scene, gameRegistry(), store, log, journal, audio, AdFill::none()) {}
  MemoryStore store;
  EventJournal journal;
  GameLog log{journal, nullptr};
  SilentAudio audio;
  Game game;
};

SearchSession::SearchSession(const LoadedScene& scene) : parts_(std::make_unique<Parts>(scene)) {}

SearchSession::~SearchSession() = default;

Runtime& SearchSession::runtime() {
  return parts_->game.runtime();
}

void SearchSession::frame() {
  runtime().frame(runtime().time() + kFrame);
}

void SearchSession::openOn(const KeySet& keys) {
  parts_->store.values.clear();
  for (const std::string& key : keys)
    parts_->store.values[key] = true;
  // The keys are in the store before the restart, so the game starts on them. Raising opened_
  // afterwards makes every earlier snapshot unusable.
  parts_->game.restart();
  ++opened_;
  waitOut();
}

void SearchSession::newGame() {
  press("StaIma");
  press("SaisyoYes");
  waitOut();
  for (const char* picture : {"KaiwaO", "KaiwaT", "KaiwaTh", "KaiwaF"})
    press(picture);
  waitOut();
}

void SearchSession::continueGame() {
  press("ConIma");
  waitOut();
}

std::vector<Button> SearchSession::buttons() {
  return runtime().buttons();
}

bool SearchSession::press(const std::string& button) {
  // Where the button was last found in this view: a press there reaches it if nothing covers it.
  const std::pair<int, std::string> here{wall(), button};
  // The key includes the wall because a button's place on screen depends on the view. The
  // remembered centre is only a hint: the hit test must still return this button, otherwise the
  // full scan below decides. Sliders always take the scan.
  if (auto it = centres_.find(here); it != centres_.end()) {
    const auto [x, y] = it->second;
    Node* reached = runtime().hitTest(x, y);
    if (reached && reached->name() == button && !reached->sliderCall()) {
      // What Runtime::press does once the hit test has found the button.
      const std::vector<BoundCall> calls = reached->calls();
      for (const BoundCall& call : calls) {
        // "Item.ItemLoadMaki" is split into the controller "Item" and the operation
        // "ItemLoadMaki".
        const auto dot = call.text.find('.');
        runtime().call(std::string_view(call.text).substr(0, dot),
                       std::string_view(call.text).substr(dot + 1));
      }
      return true;
    }
  }
  for (const Button& b : buttons()) {
    if (b.node->name() != button) continue;
    centres_[here] = {b.x + b.w / 2, b.y + b.h / 2};
    runtime().press(b.x + b.w / 2, b.y + b.h / 2);
    return true;
  }
  return false;
}

// A key stored as false counts as absent. Keys in the store are unique, so once each held key is
// found in `keys`, equal counts mean equal sets: a store with a and b against a, b and c gives 2
// against 3, so false.
bool SearchSession::holds(const KeySet& keys) const {
  std::size_t held = 0;
  for (const auto& [key, value] : parts_->store.values) {
    if (!value) continue;
    if (!keys.count(key)) return false;
    ++held;
  }
  return held == keys.size();
}

std::vector<bool> SearchSession::shownObjects() {
  std::vector<bool> shown;
  for (const Node* node : runtime().scene().drawOrder())
    shown.push_back(node->isShown());
  return shown;
}

// Worked out on the first call and kept. Every object gets an entry, even an empty one, so that
// indexes match the draw order and shownObjects.
const std::vector<std::vector<int>>& SearchSession::wallsOfObjects() {
  if (!wallsOf_.empty()) return wallsOf_;
  for (Node* node : runtime().scene().drawOrder()) {
    std::vector<int>& walls = wallsOf_.emplace_back();
    // Where the object sits on the view panel; a wall shows the panel from minus its position.
    float x = 0, y = 0;
    const Node* at = node;
    for (; at && at->name() != "panelWalls"; at = at->parent()) {
      x += at->localPosition().x;
      y += at->localPosition().y;
    }
    // A null `at` means the climb left the tree without meeting the panel; `at == node` is the
    // panel itself. Both keep their empty list.
    if (!at || at == node) continue;
    for (int wall = 0; wall < kWallCount; ++wall) {
      const Vec3 shows = wallPosition(wall);
      // An overlap of two rectangles, with strict comparisons so that touching edges do not count.
      // With the panel at x = -1000 the wall shows from 1000 on: an object at 900 of width 100
      // ends at 1000 and is not in it, one of width 101 is.
      if (x + node->def().w > -shows.x && x < -shows.x + kCanvasWidth &&
          y + node->def().h > -shows.y && y < -shows.y + kViewHeight)
        walls.push_back(wall);
    }
  }
  return wallsOf_;
}

void SearchSession::waitOut(const std::function<void()>& afterStep) {
  const double until = runtime().time() + kLongestWait;
  while (runtime().time() < until) {
    // Read before the frame and compared with the time after it: a step due at 2.00 has had its
    // turn once the frame has moved the clock to 2.00 or later, and then afterStep is called.
    const auto due = runtime().nextDue();
    if (!due && !runtime().animating()) break;
    frame();
    if (afterStep && due && *due <= runtime().time()) afterStep();
  }
  // One more frame, run even when nothing was pending; afterStep is not called for it.
  frame();
}

// Reads the panel through the field binding of the "move" controller and looks its position up in
// the wall table. A missing controller and a position between walls both give -1.
int SearchSession::wall() {
  ControllerSlot* move = runtime().controller("move");
  if (!move) return -1;
  const FieldBinding* panel = move->type->field("panelWalls");
  auto* walls = std::get<SceneObject*>(panel->read(*move->controller));
  return wallAtPosition(walls->localPosition()).value_or(-1);
}

KeySet SearchSession::keys() {
  KeySet held;
  for (const auto& [key, value] : parts_->store.values) {
    if (value) held.insert(key);
  }
  return held;
}

std::string SearchSession::world() {
  const std::vector<Node*>& nodes = runtime().scene().drawOrder();
  // Every load of the scene builds its objects in the same order.
  if (kept_.size() != nodes.size()) {
    kept_.clear();
    for (const Node* node : nodes)
      kept_.push_back(!onlyNavigates(callTexts(*node)) && !objectsLeftOut_.count(node->name()));
    keptFields_.clear();
    for (ControllerSlot& slot : runtime().scene().controllers()) {
      std::vector<const FieldBinding*>& fields = keptFields_.emplace_back();
      for (const FieldBinding& field : slot.type->fields) {
        const bool value = field.kind == FieldKind::Bool || field.kind == FieldKind::Int;
        if (value && !fieldsLeftOut_.count(slot.name + "." + field.name)) fields.push_back(&field);
      }
    }
  }
  std::string w;
  for (std::size_t k = 0; k < nodes.size(); ++k) {
    if (kept_[k]) w.push_back(nodes[k]->isShown() ? '1' : '0');
  }
  std::vector<ControllerSlot>& slots = runtime().scene().controllers();
  for (std::size_t c = 0; c < slots.size() && c < keptFields_.size(); ++c) {
    for (const FieldBinding* field : keptFields_[c]) {
      const FieldValue value = field->read(*slots[c].controller);
      w += field->kind == FieldKind::Bool ? std::to_string(std::get<bool>(value))
                                          : std::to_string(std::get<std::int32_t>(value));
      // The comma keeps neighbouring numbers apart: 1 and 23 give "1,23,", 12 and 3 give "12,3,".
      w.push_back(',');
    }
  }
  return w;
}

void SearchSession::leaveOutOfWorld(const std::set<std::string>& objects,
                                    const std::set<std::string>& fields) {
  objectsLeftOut_ = objects;
  fieldsLeftOut_ = fields;
  // Emptying kept_ makes the next world() rebuild both filters. Strings taken before and after
  // this call are not comparable.
  kept_.clear();
}

// Looks are held by draw-order index, fields by controller index, and texts carry their own index
// because not every node has a label. These match only the scene they were taken from.
struct SearchSession::Snapshot {
  struct Look {
    bool shown;
    Vec3 position;
    const Picture* picture;
    Color color;
    float slider;
  };
  const Scene* scene;
  int opened;
  std::vector<Look> looks;
  std::vector<std::pair<std::size_t, std::string>> texts;
  std::vector<std::vector<std::pair<const FieldBinding*, FieldValue>>> fields;
  std::map<std::string, bool> store;
};

std::shared_ptr<const SearchSession::Snapshot> SearchSession::snapshot() {
  auto taken = std::make_shared<Snapshot>();
  Scene& scene = runtime().scene();
  taken->scene = &scene;
  taken->opened = opened_;
  const std::vector<Node*>& nodes = scene.drawOrder();
  taken->looks.reserve(nodes.size());
  for (std::size_t k = 0; k < nodes.size(); ++k) {
    const Node& node = *nodes[k];
    taken->looks.push_back(
        {node.isShown(), node.localPosition(), node.picture(), node.color(), node.sliderValue()});
    if (node.label()) taken->texts.push_back({k, node.label()->text()});
  }
  for (ControllerSlot& slot : scene.controllers()) {
    auto& values = taken->fields.emplace_back();
    for (const FieldBinding& field : slot.type->fields) {
      // References to other objects are not recorded, so restore leaves them as they are.
      if (isReference(field.kind)) continue;
      values.push_back({&field, field.read(*slot.controller)});
    }
  }
  taken->store = parts_->store.values;
  return taken;
}

bool SearchSession::restore(const Snapshot& snapshot) {
  Scene& scene = runtime().scene();
  // Checked before anything is written, so false means an untouched world. The address alone would
  // not do, since a later scene may be built where the old one was.
  if (&scene != snapshot.scene || opened_ != snapshot.opened) return false;
  const std::vector<Node*>& nodes = scene.drawOrder();
  for (std::size_t k = 0; k < nodes.size(); ++k) {
    Node& node = *nodes[k];
    const Snapshot::Look& look = snapshot.looks[k];
    look.shown ? node.show() : node.hide();
    node.setLocalPosition(look.position);
    if (look.picture) node.setPicture(*look.picture);
    node.setColor(look.color);
    node.setSliderValue(look.slider);
  }
  for (const auto& [k, text] : snapshot.texts)
    nodes[k]->label()->setText(text);
  std::vector<ControllerSlot>& slots = scene.controllers();
  for (std::size_t c = 0; c < slots.size(); ++c) {
    for (const auto& [field, value] : snapshot.fields[c])
      field->assign(*slots[c].controller, value);
  }
  // The whole map is replaced, so keys saved since the snapshot disappear as well.
  parts_->store.values = snapshot.store;
  return true;
}

double SearchSession::time() {
  return runtime().time();
}

}  // namespace sea::test
