/*
 * Checks a running game through its controllers' field tables and words the first broken rule as
 * text. The Item controller comes first, its selection and then its lock, and after it each
 * controller of the scene for its lamps; the first fault ends the check. A missing Item or lock
 * counts as a fault, while a controller without both lamp lists passes.
 */
#include "invariants.h"

#include <algorithm>
#include <vector>

#include "runtime/scene.h"

namespace sea::soak {
namespace {

// A field's value when it is of kind T; the default value otherwise.
template <class T>
T read(ControllerSlot& slot, const FieldBinding& field) {
  const FieldValue value = field.read(*slot.controller);
  const T* typed = std::get_if<T>(&value);
  return typed ? *typed : T{};
}

// The items selected now: each item has a highlight object `<stem>S` and a flag
// `doesHave<stem>S`.
std::vector<std::string> selectedItems(ControllerSlot& item) {
  std::vector<std::string> selected;
  for (const FieldBinding& field : item.type->fields) {
    // A bare "S" is passed over, so a stem is never empty.
    if (field.kind != FieldKind::Object || field.name.size() < 2 || field.name.back() != 'S')
      continue;
    const FieldBinding* flag = item.type->field("doesHave" + field.name);
    if (!flag || flag->kind != FieldKind::Bool) continue;
    // With `doesHaveTapeS` true, the field `TapeS` adds the stem "Tape".
    if (read<bool>(item, *flag)) selected.push_back(field.name.substr(0, field.name.size() - 1));
  }
  return selected;
}

std::optional<std::string> brokenLamps(ControllerSlot& panel) {
  const FieldBinding* lamps = panel.type->field("buttonLamp");
  const FieldBinding* pictures = panel.type->field("buttonPicture");
  if (!lamps || !pictures || lamps->kind != FieldKind::ObjectList ||
      pictures->kind != FieldKind::PictureList) {
    return std::nullopt;
  }
  const auto nodes = read<std::vector<SceneObject*>>(panel, *lamps);
  const auto shown = read<std::vector<const Picture*>>(panel, *pictures);
  for (const SceneObject* lamp : nodes) {
    // Pictures are compared by address, so an identical picture held in another object does not
    // count; with an empty list of pictures, the first lamp already fails.
    if (std::find(shown.begin(), shown.end(), lamp->picture()) == shown.end()) {
      return panel.name + ": lamp " + lamp->name() + " shows no picture of its values";
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> brokenInvariant(Runtime& runtime) {
  ControllerSlot* item = runtime.controller("Item");
  if (!item) return "no controller Item";
  const std::vector<std::string> selected = selectedItems(*item);
  if (selected.size() > 1) {
    std::string names;
    for (const std::string& stem : selected)
      names += (names.empty() ? "" : ", ") + stem;
    return "more than one item selected: " + names;
  }
  const FieldBinding* lock = item->type->field("i");
  // The kind is tested here because `read` would turn a mismatch into 0, which passes for a valid
  // lock.
  if (!lock || lock->kind != FieldKind::Int) return "Item has no hint lock i";
  const std::int32_t i = read<std::int32_t>(*item, *lock);
  if (i != 0 && i != 1) return "the hint lock i is " + std::to_string(i) + ", not 0 or 1";
  for (ControllerSlot& slot : runtime.scene().controllers()) {
    if (auto broken = brokenLamps(slot)) return broken;
  }
  return std::nullopt;
}

}  // namespace sea::soak
