/*
 * Turns a scene definition into live nodes, mixers, animations and controllers, then ties them
 * together by name. The build runs in a fixed order, objects first and button calls last, because
 * each step looks up what earlier ones made. Mistakes are added to the diagnostics and the faulty
 * entry is skipped or left unbound, so one pass can report many. The links made are raw pointers
 * into objects the scene owns, and hold only while it lives. At run time a node works out its
 * visibility and position afresh by walking up its parents.
 */
#include "runtime/scene.h"

#include <algorithm>

#include "runtime/controller_registry.h"
#include "runtime/json_numbers.h"
#include "runtime/strict_json.h"

namespace sea {

// Interpolates linearly between the two keys around the elapsed time. With keys at 0 s (dx 0) and
// 2 s (dx 10), 0.5 s gives f = 0.25 and dx 2.5. An animation that has not started, or has no keys,
// moves nothing.
std::pair<float, float> Animation::offset() const {
  if (!startedAt_ || def_.keys.empty()) return {0, 0};
  auto t = static_cast<float>(clock_() - *startedAt_);
  const auto& keys = def_.keys;
  // Past the last key its offset holds, so a finished animation leaves its object displaced.
  if (t >= keys.back().t) return {keys.back().dx, keys.back().dy};
  for (std::size_t k = 1; k < keys.size(); ++k) {
    if (t < keys[k].t) {
      const auto& a = keys[k - 1];
      const auto& b = keys[k];
      // The clamp holds the first key's offset when the time lies before it. Two keys at the same
      // time would divide by zero, so the later one is taken whole.
      float f = b.t > a.t ? std::clamp((t - a.t) / (b.t - a.t), 0.0f, 1.0f) : 1.0f;
      return {a.dx + (b.dx - a.dx) * f, a.dy + (b.dy - a.dy) * f};
    }
  }
  // Reached when there is a single key and its time has not come yet.
  return {keys.front().dx, keys.front().dy};
}

// Stores the value before telling the listener, which is called even when the value is the same as
// before.
void Mixer::setFloat(std::string_view parameter, float value) {
  auto it = parameters_.find(parameter);
  if (it == parameters_.end()) {
    parameters_.emplace(std::string(parameter), value);
  } else {
    it->second = value;
  }
  if (onSet_) onSet_(parameter, value);
}

// A parameter that was never set reads as 0, with no error.
float Mixer::getFloat(std::string_view parameter) const {
  auto it = parameters_.find(parameter);
  return it == parameters_.end() ? 0.0f : it->second;
}

void Hook::fire() {
  for (const auto& call : calls_)
    call.operation->call(*call.controller);
}

// Keeps a pointer to the definition, which must therefore outlive the node. What can change in
// play, such as position, colour and slider value, is copied, so the definition stays as loaded.
Node::Node(const ObjectDef& def)
    : def_(&def), shown_(def.shown), position_{def.x, def.y, 0}, color_(def.color) {
  if (def.label) label_.emplace(*def.label);
  if (def.slider) sliderValue_ = def.slider->value;
}

// One hidden ancestor hides the whole branch without touching the children's own flags; when it
// shows again, they return to the state they had.
bool Node::isVisible() const {
  for (const Node* n = this; n; n = n->parent_) {
    if (!n->shown_) return false;
  }
  return true;
}

// Sums positions and running animation offsets up to the root, so an animated parent carries its
// children: a parent at x 100 moved by 5 and a child at 20 give 125. The stored positions do not
// change.
std::pair<float, float> Node::absolutePosition() const {
  float x = 0, y = 0;
  for (const Node* n = this; n; n = n->parent_) {
    x += n->position_.x;
    y += n->position_.y;
    for (const Animation* a : n->animations_) {
      auto [dx, dy] = a->offset();
      x += dx;
      y += dy;
    }
  }
  return {x, y};
}

Scene::Scene(const SceneDefinition& def, const SceneResources& resources,
             const ControllerRegistry& registry, Hooks hooks, Diagnostics& problems)
    : def_(def), resources_(resources), hooks_(std::move(hooks)) {
  buildNodes(problems);
  for (const auto& [name, parameters] : def_.mixers) {
    mixers_.emplace(name, std::make_unique<Mixer>(
                              std::map<std::string, float>(parameters.begin(), parameters.end()),
                              hooks_.onMixerSet));
  }
  for (const auto& a : def_.animations) {
    Node* node = find(a.object);
    if (!node) {
      problems.add(a.where, "object '" + a.object + "' does not exist");
      continue;
    }
    if (animationsByName_.count(a.name)) {
      problems.add(a.where, "duplicate animation name '" + a.name + "'");
      continue;
    }
    // Held by unique_ptr, so the pointers given to the name table and the node survive the growth
    // of this vector.
    animations_.push_back(std::make_unique<Animation>(a, hooks_.clock));
    animationsByName_.emplace(a.name, animations_.back().get());
    node->addAnimation(*animations_.back());
  }
  for (const auto& m : def_.music) {
    // Reported and nothing more: the music entry stays, and a carrier that cannot be found counts
    // as silent in play.
    if (!find(m.carrier)) problems.add(m.where, "carrier '" + m.carrier + "' does not exist");
  }
  // Controllers come after objects, mixers and animations, because their fields refer to all of
  // these. Buttons follow, as they need the controllers.
  buildControllers(registry, problems);
  bindButtons(problems);
}

void Scene::buildNodes(Diagnostics& problems) {
  for (const auto& o : def_.objects) {
    // The first object keeps the name; a later one with the same name is not built at all.
    if (byName_.count(o.name)) {
      problems.add(o.where, "duplicate object name '" + o.name + "'");
      continue;
    }
    auto node = std::make_unique<Node>(o);
    if (!o.parent.empty()) {
      // A parent must stand earlier in the file, which also rules out cycles. An object whose
      // parent is missing is still built, as a root, so that later references to it raise no
      // further errors.
      auto parent = byName_.find(o.parent);
      if (parent == byName_.end()) {
        problems.add(o.where, "parent '" + o.parent + "' names no earlier object");
      } else if (parent->second->depth_ + 1 >= kMaxObjectDepth) {
        // Refused, and so is everything under it, reported once where the chain crosses.
        if (parent->second->depth_ + 1 == kMaxObjectDepth) {
          problems.add(o.where, "nested deeper than " + std::to_string(kMaxObjectDepth) +
                                    " objects (parent '" + o.parent + "')");
        }
        // Pins the refused node at the limit. With a limit of 4, depths 0 to 3 are allowed: a
        // child of depth 3 is reported and set to 4, and its own child computes 5, which is
        // refused without a second report. Both become roots.
        node->depth_ = kMaxObjectDepth;
      } else {
        node->parent_ = parent->second;
        node->depth_ = parent->second->depth_ + 1;
        parent->second->children_.push_back(node.get());
      }
    }
    if (!o.picture.empty()) {
      auto p = resources_.pictures.find(o.picture);
      if (p == resources_.pictures.end()) {
        problems.add(o.where, "picture '" + o.picture + "' does not exist");
      } else {
        node->picture_ = p->second.get();
      }
    }
    byName_.emplace(o.name, node.get());
    nodes_.push_back(std::move(node));
  }
  // Each parent before its children, siblings in file order.
  std::vector<Node*> pending;
  // A stack gives back the last entry first, so roots and children are pushed in reverse. For A
  // with children B and C, followed by the root D, the stack goes D A, then D C B, and the order
  // is A, B, C, D.
  for (auto root = nodes_.rbegin(); root != nodes_.rend(); ++root) {
    if (!(*root)->parent_) pending.push_back(root->get());
  }
  while (!pending.empty()) {
    Node* n = pending.back();
    pending.pop_back();
    drawOrder_.push_back(n);
    pending.insert(pending.end(), n->children_.rbegin(), n->children_.rend());
  }
}

Node* Scene::find(std::string_view name) {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

// Returns a pointer into the controllers' vector, which holds only while that vector does not
// grow.
ControllerSlot* Scene::controller(std::string_view name) {
  auto it = std::find_if(controllers_.begin(), controllers_.end(),
                         [&](const ControllerSlot& s) { return s.name == name; });
  return it == controllers_.end() ? nullptr : &*it;
}

Mixer* Scene::mixer(std::string_view name) {
  auto it = mixers_.find(name);
  return it == mixers_.end() ? nullptr : it->second.get();
}

void Scene::buildControllers(const ControllerRegistry& registry, Diagnostics& problems) {
  std::vector<const ControllerDef*> created;
  // Room for all slots is reserved up front: hosts keep a reference to their slot, and a
  // reallocation during the loop would leave them dangling.
  controllers_.reserve(def_.controllers.size());
  for (const auto& c : def_.controllers) {
    const ControllerClass* type = registry.find(c.type);
    if (!type) {
      problems.add(c.where, "unknown controller type '" + c.type + "'");
      continue;
    }
    if (controller(c.name)) {
      problems.add(c.where, "duplicate controller name '" + c.name + "'");
      continue;
    }
    Node* node = find(c.on);
    if (!node) {
      problems.add(c.where + ": on", "object '" + c.on + "' does not exist");
      continue;
    }
    ControllerSlot& slot = controllers_.emplace_back();
    slot.name = c.name;
    slot.type = type;
    slot.node = node;
    slot.controller = type->create();
    // Without a host factory the controllers are built and bound but never attached, so the scene
    // can be checked without a running game.
    if (hooks_.makeHost) {
      slot.host = hooks_.makeHost(slot);
      slot.controller->attach(*slot.host);
    }
    // Runs in step with `controllers_`, not with the definitions, which may have been skipped. If
    // the second of three has an unknown type, index 1 is the third definition in both lists.
    created.push_back(&c);
  }
  // Fields wait until all controllers exist, so that one may refer to a controller defined further
  // down the file.
  for (std::size_t k = 0; k < created.size(); ++k)
    assignFields(controllers_[k], *created[k], problems);
}

// First assigns the fields the scene names, then tries to bind the references it leaves out. Plain
// values left out keep what the controller was created with.
void Scene::assignFields(ControllerSlot& slot, const ControllerDef& def, Diagnostics& problems) {
  for (const auto& [name, value] : def.fields) {
    // `at` throws when the name is absent, so the loader must record a place for each field it
    // stores.
    const Location where(def.fieldWhere.at(name));
    const FieldBinding* field = slot.type->field(name);
    if (!field) {
      problems.add(where.text(), "unknown field of " + def.type);
      continue;
    }
    auto resolved = resolve(*field, value, where, problems);
    // An empty result has already been reported by resolve(). A false from assign() means a
    // controller of another class, which shows only here.
    if (resolved && !field->assign(*slot.controller, *resolved)) {
      problems.add(where.text(), "wrong kind: the controller is not of the class this field takes");
    }
  }
  // A reference the scene leaves out binds to what has the field's own name.
  for (const auto& field : slot.type->fields) {
    if (!isReference(field.kind) || def.fields.count(field.name)) continue;
    const Location controller(def.where);
    const Location where = controller.member(field.name);
    const std::string unassigned =
        "field left unassigned (" + std::string(fieldKindName(field.kind)) + ")";
    // Lists and event hooks have no single name to bind to, so they must be given in the scene.
    const char* namedKind = kindBoundByName(field.kind);
    if (!namedKind) {
      problems.add(where.text(), unassigned);
      continue;
    }
    // Asked before resolve(), so the message can say that the field was left out, not that a name
    // the file never contained is missing.
    if (!hasNamed(field.kind, field.name)) {
      problems.add(where.text(), unassigned + ", and no " + namedKind + " is named '" + field.name +
                                     "' to bind it to");
      continue;
    }
    // Passes the field's name as if the file had given it, so the same checks apply: a text field
    // named after an object without a label is still refused.
    auto resolved = resolve(field, nlohmann::json(field.name), where, problems);
    if (resolved && !field.assign(*slot.controller, *resolved)) {
      problems.add(where.text(), "wrong kind: the controller '" + field.name +
                                     "' is not of the class this field takes");
    }
  }
}

const char* Scene::kindBoundByName(FieldKind kind) {
  switch (kind) {
    case FieldKind::Object:
    case FieldKind::Text:
      return "object";
    case FieldKind::Sound:
      return "sound";
    case FieldKind::Picture:
      return "picture";
    case FieldKind::Animation:
      return "animation";
    case FieldKind::Mixer:
      return "mixer";
    case FieldKind::Controller:
      return "controller";
    default:
      return nullptr;
  }
}

// Covers the same kinds as kindBoundByName(), and the two must stay in step: a kind listed only
// there would be reported as unbound even when its name exists.
bool Scene::hasNamed(FieldKind kind, const std::string& name) {
  switch (kind) {
    case FieldKind::Object:
    case FieldKind::Text:
      return find(name) != nullptr;
    case FieldKind::Sound:
      return resources_.clips.count(name) > 0;
    case FieldKind::Picture:
      return resources_.pictures.count(name) > 0;
    case FieldKind::Animation:
      return animationsByName_.count(name) > 0;
    case FieldKind::Mixer:
      return mixer(name) != nullptr;
    case FieldKind::Controller:
      return controller(name) != nullptr;
    default:
      return false;
  }
}

// Turns a JSON value into the pointer or plain value a field takes. An empty result means that the
// problem has been reported, so callers add no message of their own. Names are looked up in this
// scene and its resources.
std::optional<FieldValue> Scene::resolve(const FieldBinding& field, const nlohmann::json& value,
                                         const Location& where, Diagnostics& problems) {
  auto wrongKind = [&]() -> std::optional<FieldValue> {
    problems.add(where.text(), "wrong kind: expected " + std::string(fieldKindName(field.kind)) +
                                   ", found " + excerpt(value));
    return std::nullopt;
  };
  auto missing = [&](const std::string& what, const std::string& name) {
    problems.add(where.text(), "no " + what + " named '" + name + "'");
  };
  auto objectNamed = [&](const nlohmann::json& v) -> Node* {
    if (!v.is_string()) return nullptr;
    Node* n = find(v.get<std::string>());
    if (!n) missing("object", v.get<std::string>());
    return n;
  };
  // Reads the value as a string without a test, so callers must have checked its type;
  // nlohmann::json throws otherwise.
  auto pictureNamed = [&](const nlohmann::json& v) -> const Picture* {
    auto it = resources_.pictures.find(v.get<std::string>());
    if (it == resources_.pictures.end()) {
      missing("picture", v.get<std::string>());
      return nullptr;
    }
    return it->second.get();
  };
  auto allStrings = [](const nlohmann::json& v) {
    return v.is_array() &&
           std::all_of(v.begin(), v.end(), [](const nlohmann::json& e) { return e.is_string(); });
  };

  switch (field.kind) {
    case FieldKind::Object: {
      if (!value.is_string()) return wrongKind();
      Node* n = objectNamed(value);
      if (!n) return std::nullopt;
      return FieldValue(static_cast<SceneObject*>(n));
    }
    case FieldKind::ObjectList: {
      if (!allStrings(value)) return wrongKind();
      std::vector<SceneObject*> list;
      for (const auto& e : value) {
        Node* n = objectNamed(e);
        // One unknown name drops the whole list, so a controller never gets a shortened one whose
        // positions no longer match the file.
        if (!n) return std::nullopt;
        list.push_back(n);
      }
      // A list size of 0 means any length, an empty list included.
      if (field.listSize && list.size() != field.listSize) {
        problems.add(where.text(), "expected " + std::to_string(field.listSize) +
                                       " objects, found " + std::to_string(list.size()));
        return std::nullopt;
      }
      return FieldValue(std::move(list));
    }
    case FieldKind::Sound: {
      if (!value.is_string()) return wrongKind();
      auto it = resources_.clips.find(value.get<std::string>());
      if (it == resources_.clips.end()) {
        missing("sound", value.get<std::string>());
        return std::nullopt;
      }
      return FieldValue(static_cast<const SoundClip*>(it->second.get()));
    }
    case FieldKind::Text: {
      if (!value.is_string()) return wrongKind();
      Node* n = objectNamed(value);
      if (!n) return std::nullopt;
      if (!n->label()) {
        problems.add(where.text(), "wrong kind: object '" + n->name() + "' has no text label");
        return std::nullopt;
      }
      return FieldValue(static_cast<TextLabel*>(n->label()));
    }
    case FieldKind::Picture: {
      if (!value.is_string()) return wrongKind();
      const Picture* p = pictureNamed(value);
      if (!p) return std::nullopt;
      return FieldValue(p);
    }
    case FieldKind::PictureList: {
      if (!allStrings(value)) return wrongKind();
      std::vector<const Picture*> list;
      for (const auto& e : value) {
        const Picture* p = pictureNamed(e);
        if (!p) return std::nullopt;
        list.push_back(p);
      }
      if (field.listSize && list.size() != field.listSize) {
        problems.add(where.text(), "expected " + std::to_string(field.listSize) +
                                       " pictures, found " + std::to_string(list.size()));
        return std::nullopt;
      }
      return FieldValue(std::move(list));
    }
    case FieldKind::Animation: {
      if (!value.is_string()) return wrongKind();
      auto it = animationsByName_.find(value.get<std::string>());
      if (it == animationsByName_.end()) {
        missing("animation", value.get<std::string>());
        return std::nullopt;
      }
      return FieldValue(static_cast<SceneAnimation*>(it->second));
    }
    case FieldKind::Mixer: {
      if (!value.is_string()) return wrongKind();
      Mixer* m = mixer(value.get<std::string>());
      if (!m) {
        missing("mixer", value.get<std::string>());
        return std::nullopt;
      }
      return FieldValue(static_cast<VolumeMixer*>(m));
    }
    case FieldKind::EventHook: {
      if (!allStrings(value)) return wrongKind();
      std::vector<BoundCall> calls;
      for (std::size_t k = 0; k < value.size(); ++k) {
        // Bound as calls without a number, since fire() has none to pass. One bad entry drops the
        // whole hook, while an empty array makes a hook that does nothing.
        auto call = bind(value[k].get<std::string>(), where.item(k), false, problems);
        if (!call) return std::nullopt;
        calls.push_back(*call);
      }
      // The scene owns the hook and the field gets a bare pointer, so the hook must live as long
      // as the controllers.
      eventHooks_.push_back(std::make_unique<Hook>(std::move(calls)));
      return FieldValue(static_cast<EventHook*>(eventHooks_.back().get()));
    }
    case FieldKind::Controller: {
      if (!value.is_string()) return wrongKind();
      ControllerSlot* s = controller(value.get<std::string>());
      if (!s) {
        missing("controller", value.get<std::string>());
        return std::nullopt;
      }
      // The class of the controller is not compared here; assign() does that when the field is
      // set.
      return FieldValue(s->controller.get());
    }
    case FieldKind::Bool:
      if (!value.is_boolean()) return wrongKind();
      return FieldValue(value.get<bool>());
    case FieldKind::Int:
      // A number written as 2.0 is a floating value to nlohmann::json and is refused here, while a
      // float field accepts a plain 2.
      if (!value.is_number_integer()) return wrongKind();
      if (!isInt32Number(value)) {
        problems.add(where.text(), "integer out of range: " + excerpt(value));
        return std::nullopt;
      }
      return FieldValue(value.get<std::int32_t>());
    case FieldKind::Float:
      if (!value.is_number()) return wrongKind();
      if (!isFloatNumber(value)) {
        problems.add(where.text(), "number beyond float range: " + excerpt(value));
        return std::nullopt;
      }
      return FieldValue(value.get<float>());
    case FieldKind::String:
      if (!value.is_string()) return wrongKind();
      return FieldValue(value.get<std::string>());
  }
  return wrongKind();
}

// Splits at the first dot: "Door.Open" gives the controller "Door" and the operation "Open", and
// "A.B.C" looks for the operation "B.C" on "A". A missing dot, or nothing on one side of it, is
// refused.
std::optional<BoundCall> Scene::bind(const std::string& call, const Location& where, bool number,
                                     Diagnostics& problems) {
  auto dot = call.find('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == call.size()) {
    problems.add(where.text(), "'" + call + "' is not of the form Controller.Operation");
    return std::nullopt;
  }
  std::string controllerName = call.substr(0, dot);
  std::string operationName = call.substr(dot + 1);
  ControllerSlot* slot = controller(controllerName);
  if (!slot) {
    problems.add(where.text(), "no controller named '" + controllerName + "'");
    return std::nullopt;
  }
  const OperationBinding* op = slot->type->operation(operationName);
  if (!op) {
    problems.add(where.text(), "unknown operation '" + operationName + "' of " + slot->type->name);
    return std::nullopt;
  }
  // The operation must match the way it will be called: a slider needs one that takes a number,
  // buttons and hooks one that does not. A mismatch is reported at load, not at the first press.
  if (number != static_cast<bool>(op->callWithNumber)) {
    problems.add(where.text(),
                 number ? "operation '" + call + "' takes no number"
                        : "operation '" + call + "' needs a number (bind it to a slider)");
    return std::nullopt;
  }
  return BoundCall{call, slot->controller.get(), op};
}

void Scene::bindButtons(Diagnostics& problems) {
  for (auto& node : nodes_) {
    const ObjectDef& o = node->def();
    const Location object(o.where);
    const Location calls = object.member("calls");
    for (std::size_t k = 0; k < o.calls.size(); ++k) {
      auto call = bind(o.calls[k], calls.item(k), false, problems);
      // A bad call is left out and the button keeps its others, unlike an event hook. They stay in
      // file order, which is the order a press runs them in.
      if (call) node->calls_.push_back(*call);
    }
    // A failed binding leaves the slider call empty.
    if (o.slider) node->sliderCall_ = bind(o.slider->call, object.member("slider"), true, problems);
  }
}

}  // namespace sea
