/*
 * Turns the binding tables of a controller class into lookups by name, and field kinds into
 * readable words. The two lookups share one scheme: an exact, case-sensitive scan of a vector that
 * ends in a pointer to the entry, or null.
 */
#include "host/controller_class.h"

#include <algorithm>

namespace sea {

// The literals have static storage, so the returned view stays valid.
std::string_view fieldKindName(FieldKind kind) {
  switch (kind) {
    case FieldKind::Object:
      return "object";
    case FieldKind::ObjectList:
      return "list of objects";
    case FieldKind::Sound:
      return "sound";
    case FieldKind::Text:
      return "text label";
    case FieldKind::Picture:
      return "picture";
    case FieldKind::PictureList:
      return "list of pictures";
    case FieldKind::Animation:
      return "animation";
    case FieldKind::Mixer:
      return "mixer";
    case FieldKind::EventHook:
      return "event hook";
    case FieldKind::Controller:
      return "controller";
    case FieldKind::Bool:
      return "bool";
    case FieldKind::Int:
      return "int";
    case FieldKind::Float:
      return "float";
    case FieldKind::String:
      return "string";
  }
  // Reached only by a value that matches no enumerator.
  return "?";
}

// The pointer leads into `fields` itself and dangles once that vector reallocates or the class
// table is destroyed.
const FieldBinding* ControllerClass::field(std::string_view fieldName) const {
  auto it = std::find_if(fields.begin(), fields.end(),
                         [&](const FieldBinding& f) { return f.name == fieldName; });
  return it == fields.end() ? nullptr : &*it;
}

const OperationBinding* ControllerClass::operation(std::string_view operationName) const {
  auto it = std::find_if(operations.begin(), operations.end(),
                         [&](const OperationBinding& o) { return o.name == operationName; });
  return it == operations.end() ? nullptr : &*it;
}

}  // namespace sea
