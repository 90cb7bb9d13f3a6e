#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "host/forward.h"

namespace sea {

// Each controller class publishes one table of its fields and one of its operations. The
// scene loader assigns fields and binds buttons through these tables, by name.

enum class FieldKind {
  Object,
  ObjectList,
  Sound,
  Text,
  Picture,
  PictureList,
  Animation,
  Mixer,
  EventHook,
  Controller,
  Bool,
  Int,
  Float,
  String,
};

std::string_view fieldKindName(FieldKind kind);

// References (every kind up to Controller) must be assigned by the scene; values keep the
// class's default when the scene leaves them out.
inline bool isReference(FieldKind kind) {
  return kind < FieldKind::Bool;
}

using FieldValue =
    std::variant<SceneObject*, std::vector<SceneObject*>, const SoundClip*, TextLabel*,
                 const Picture*, std::vector<const Picture*>, SceneAnimation*, VolumeMixer*,
                 EventHook*, SceneController*, bool, std::int32_t, float, std::string>;

struct FieldBinding {
  std::string name;
  FieldKind kind;
  // For lists: the number of entries the class expects (0: any).
  std::size_t listSize = 0;
  // Assigns a value of the field's kind; false when it does not fit (a controller of
  // another class).
  std::function<bool(SceneController&, const FieldValue&)> assign;
  std::function<FieldValue(SceneController&)> read;
};

struct OperationBinding {
  std::string name;
  // Exactly one of the two is set: a plain operation, or one that takes a number (a slider).
  std::function<void(SceneController&)> call;
  std::function<void(SceneController&, float)> callWithNumber;
};

struct ControllerClass {
  std::string name;
  std::function<std::unique_ptr<SceneController>()> create;
  std::vector<FieldBinding> fields;
  std::vector<OperationBinding> operations;

  const FieldBinding* field(std::string_view fieldName) const;
  const OperationBinding* operation(std::string_view operationName) const;
};

}  // namespace sea
