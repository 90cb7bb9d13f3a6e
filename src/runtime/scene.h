#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "host/controller_class.h"
#include "host/event_hook.h"
#include "host/picture.h"
#include "host/scene_animation.h"
#include "host/scene_controller.h"
#include "host/scene_object.h"
#include "host/sound.h"
#include "host/text_label.h"
#include "host/volume_mixer.h"
#include "runtime/diagnostics.h"
#include "runtime/scene_definition.h"
#include "runtime/scene_location.h"
#include "runtime/scene_resources.h"

namespace sea {

class Node;
class ControllerRegistry;

class Label final : public TextLabel {
 public:
  explicit Label(LabelDef def) : def_(std::move(def)) {}
  const std::string& text() const override { return def_.text; }
  void setText(std::string text) override { def_.text = std::move(text); }
  const LabelDef& def() const { return def_; }

 private:
  LabelDef def_;
};

class Animation final : public SceneAnimation {
 public:
  Animation(const AnimationDef& def, std::function<double()> clock)
      : def_(def), clock_(std::move(clock)) {}
  void play() override { startedAt_ = clock_(); }
  // When the playing tween reaches its last key; none when it has not been played.
  std::optional<double> endsAt() const {
    if (!startedAt_ || def_.keys.empty()) return std::nullopt;
    return *startedAt_ + def_.keys.back().t;
  }
  // The object's offset at the current time; zero when not playing.
  std::pair<float, float> offset() const;

 private:
  const AnimationDef& def_;
  std::function<double()> clock_;
  std::optional<double> startedAt_;
};

class Mixer final : public VolumeMixer {
 public:
  Mixer(std::map<std::string, float> parameters, std::function<void(std::string_view, float)> onSet)
      : parameters_(parameters.begin(), parameters.end()), onSet_(std::move(onSet)) {}
  void setFloat(std::string_view parameter, float value) override;
  float getFloat(std::string_view parameter) const override;
  // Sets a parameter to a remembered value without reporting it as a change.
  void restore(std::string_view parameter, float value) {
    parameters_.insert_or_assign(std::string(parameter), value);
  }

 private:
  std::map<std::string, float, std::less<>> parameters_;
  std::function<void(std::string_view, float)> onSet_;
};

// A bound operation: what one entry of a button's call list runs.
struct BoundCall {
  std::string text;  // "Class.Operation" as the scene wrote it
  SceneController* controller = nullptr;
  const OperationBinding* operation = nullptr;
};

class Hook final : public EventHook {
 public:
  explicit Hook(std::vector<BoundCall> calls) : calls_(std::move(calls)) {}
  void fire() override;

 private:
  std::vector<BoundCall> calls_;
};

// How deeply objects may nest: the shipped scene needs 7 levels. Every walk up from an object
// to the root is bounded by it.
constexpr int kMaxObjectDepth = 64;

class Node final : public SceneObject {
 public:
  explicit Node(const ObjectDef& def);

  const std::string& name() const override { return def_->name; }
  void show() override { shown_ = true; }
  void hide() override { shown_ = false; }
  bool isShown() const override { return shown_; }
  bool isVisible() const override;
  Vec3 localPosition() const override { return position_; }
  void setLocalPosition(Vec3 position) override { position_ = position; }
  const Picture* picture() const override { return picture_; }
  void setPicture(const Picture& picture) override { picture_ = &picture; }
  Color color() const override { return color_; }
  void setColor(Color color) override { color_ = color; }

  const ObjectDef& def() const { return *def_; }
  Node* parent() const { return parent_; }
  const std::vector<Node*>& children() const { return children_; }
  // Top-left corner in canvas coordinates, with the offsets of playing animations.
  std::pair<float, float> absolutePosition() const;
  Label* label() { return label_ ? &*label_ : nullptr; }
  const Label* label() const { return label_ ? &*label_ : nullptr; }
  const std::vector<BoundCall>& calls() const { return calls_; }
  const std::optional<BoundCall>& sliderCall() const { return sliderCall_; }
  float sliderValue() const { return sliderValue_; }
  void setSliderValue(float value) { sliderValue_ = value; }
  // Takes presses: a button, a slider, or a cover that passes none through.
  bool isPressable() const { return !calls_.empty() || sliderCall_ || def_->blocksPresses; }
  void addAnimation(const Animation& animation) { animations_.push_back(&animation); }
  const std::vector<const Animation*>& animations() const { return animations_; }

 private:
  friend class Scene;
  const ObjectDef* def_;
  Node* parent_ = nullptr;
  int depth_ = 0;  // 0 for a root
  std::vector<Node*> children_;
  bool shown_;
  Vec3 position_;
  const Picture* picture_ = nullptr;
  Color color_;
  std::optional<Label> label_;
  std::vector<BoundCall> calls_;
  std::optional<BoundCall> sliderCall_;
  float sliderValue_ = 0;
  std::vector<const Animation*> animations_;
};

// A controller placed on an object, with its life-cycle state.
struct ControllerSlot {
  std::string name;
  const ControllerClass* type = nullptr;
  Node* node = nullptr;
  std::unique_ptr<SceneController> controller;
  std::unique_ptr<ControllerHost> host;
  bool started = false;
};

// One instance of a scene: its objects, their controllers and the objects those reference.
class Scene {
 public:
  struct Hooks {
    std::function<double()> clock;
    std::function<void(std::string_view, float)> onMixerSet;
    // Makes the host a controller sees; the scene owns it.
    std::function<std::unique_ptr<ControllerHost>(ControllerSlot&)> makeHost;
  };

  // Builds the scene; every problem goes to `problems`. A scene with problems must not run.
  Scene(const SceneDefinition& def, const SceneResources& resources,
        const ControllerRegistry& registry, Hooks hooks, Diagnostics& problems);

  const std::string& name() const { return def_.name; }
  Node* find(std::string_view name);
  // Objects in draw order: each parent before its children, siblings in file order.
  const std::vector<Node*>& drawOrder() const { return drawOrder_; }
  std::vector<ControllerSlot>& controllers() { return controllers_; }
  ControllerSlot* controller(std::string_view name);
  const std::vector<std::unique_ptr<Animation>>& animations() const { return animations_; }
  const std::vector<MusicDef>& music() const { return def_.music; }
  Mixer* mixer(std::string_view name);
  // Every mixer of the scene given a remembered value of a parameter.
  void restoreMixerParameter(std::string_view parameter, float value) {
    for (auto& [name, mixer] : mixers_)
      mixer->restore(parameter, value);
  }
  // The least pixel size labels and body texts are drawn at (the player's text size).
  float minimumTextSize() const { return minimumTextSize_; }
  void setMinimumTextSize(float size) { minimumTextSize_ = size; }

 private:
  void buildNodes(Diagnostics& problems);
  void buildControllers(const ControllerRegistry& registry, Diagnostics& problems);
  void assignFields(ControllerSlot& slot, const ControllerDef& def, Diagnostics& problems);
  // What a reference field of this kind binds to when the scene leaves it out ("object"), or
  // null when it must be given.
  static const char* kindBoundByName(FieldKind kind);
  bool hasNamed(FieldKind kind, const std::string& name);
  std::optional<FieldValue> resolve(const FieldBinding& field, const nlohmann::json& value,
                                    const Location& where, Diagnostics& problems);
  std::optional<BoundCall> bind(const std::string& call, const Location& where, bool number,
                                Diagnostics& problems);
  void bindButtons(Diagnostics& problems);

  const SceneDefinition& def_;
  const SceneResources& resources_;
  Hooks hooks_;
  std::vector<std::unique_ptr<Node>> nodes_;
  std::map<std::string, Node*, std::less<>> byName_;
  std::vector<Node*> drawOrder_;
  std::vector<ControllerSlot> controllers_;
  std::vector<std::unique_ptr<Animation>> animations_;
  std::map<std::string, Animation*, std::less<>> animationsByName_;
  std::map<std::string, std::unique_ptr<Mixer>, std::less<>> mixers_;
  std::vector<std::unique_ptr<Hook>> eventHooks_;
  float minimumTextSize_ = 0;
};

}  // namespace sea
