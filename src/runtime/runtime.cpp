/*
 * Drives a scene and its controllers through loading, frames, input and closing. Each frame sets
 * the time, starts controllers that have become visible, updates the started ones, runs due timed
 * calls, and only then settles the music and any load asked for. Input takes the same last two
 * steps at once, without waiting for a frame. Controllers live in slots owned by their scene, and
 * the lists of survivors and keep requests hold plain pointers to those slots, so a scene must
 * stay in memory as long as one of its slots is listed.
 */
#include "runtime/runtime.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "host/services.h"
#include "runtime/audio_out.h"
#include "runtime/controller_registry.h"
#include "runtime/event_journal.h"
#include "runtime/scene.h"
#include "runtime/scene_loader.h"

namespace sea {

class Runtime::Player final : public SoundPlayer {
 public:
  Player(Runtime& runtime, const ControllerSlot& slot) : runtime_(runtime), slot_(slot) {}
  void play(const SoundSlot& slot) override {
    // An empty slot plays nothing and leaves no journal entry either.
    if (!slot.clip) return;
    runtime_.journal_.record({{"type", "sound"}, {"controller", slot_.name}, {"slot", slot.name}});
    runtime_.audio_.playClip(static_cast<const ClipResource&>(*slot.clip));
  }

 private:
  Runtime& runtime_;
  const ControllerSlot& slot_;
};

// What a controller sees of the runtime. It refers to the slot it was made for, so it must not
// outlive the scene that owns the slot.
class Runtime::Host final : public ControllerHost {
 public:
  Host(Runtime& runtime, ControllerSlot& slot)
      : runtime_(runtime), slot_(slot), player_(runtime, slot) {}
  SceneObject& object() override { return *slot_.node; }
  SoundPlayer& soundPlayer() override { return player_; }
  void schedule(double delaySeconds, std::function<void()> step) override {
    // The delay counts from the time of the current frame, not from a wall clock: 0.5 asked for at
    // 10.0 is due at 10.5.
    runtime_.timed_.schedule(runtime_.time_ + delaySeconds, std::move(step));
  }
  // Only noted here. The load destroys the scene, so it has to wait until the calling controller
  // has returned.
  void loadScene(const std::string& name) override { runtime_.requestLoad(name); }
  void keepAcrossLoads() override { runtime_.keep(slot_); }
  Services& services() override { return runtime_.services_; }

 private:
  Runtime& runtime_;
  ControllerSlot& slot_;
  Player player_;
};

Runtime::Runtime(const LoadedScene& scene, const ControllerRegistry& registry, Services& services,
                 AudioOut& audio, EventJournal& journal)
    : loaded_(scene),
      registry_(registry),
      services_(services),
      audio_(audio),
      journal_(journal),
      saveNotice_(services.store, journal),
      japanese_(Translation(&scene.english, Language::Japanese)),
      english_(Translation(&scene.english, Language::English)) {
  journal_.setClock([this] { return publishedTime_.load(std::memory_order_relaxed); });
}

Runtime::~Runtime() {
  shutdown();
  // The clock captures this runtime and the journal is merely borrowed, so the clock is taken back
  // before the runtime goes. It comes after shutdown() so that the journal still has the time
  // while controllers are destroyed.
  journal_.setClock(nullptr);
}

void Runtime::start() {
  loadNow();
}

// The settings are shown before the controllers start, so that Start() already finds them in
// place. The music comes last because starting a controller may show or hide the objects that
// carry the tunes.
void Runtime::loadNow() {
  destroyScene();
  Diagnostics problems;
  Scene::Hooks hooks;
  hooks.clock = [this] { return time_; };
  hooks.onMixerSet = [this](std::string_view parameter, float value) {
    mixerSet(parameter, value);
  };
  hooks.makeHost = [this](ControllerSlot& slot) { return std::make_unique<Host>(*this, slot); };
  scene_ =
      std::make_unique<Scene>(loaded_.definition, loaded_.resources, registry_, hooks, problems);
  // The scene was checked when it was read; building it again cannot fail.
  journal_.record({{"type", "load"}, {"scene", scene_->name()}});
  applySettings();
  startPending();
  updateMusic();
}

void Runtime::destroyScene() {
  // Waiting steps may refer to controllers of the scene that is about to go, so they are dropped
  // first.
  timed_.clear();
  if (!scene_) return;
  for (auto& slot : scene_->controllers()) {
    bool kept = std::find(keepRequests_.begin(), keepRequests_.end(), &slot) != keepRequests_.end();
    // A kept controller gets no OnDestroy here; it moves to the survivors and goes on living in
    // the old scene.
    if (kept) {
      survivors_.push_back(&slot);
    } else if (slot.started) {
      slot.controller->OnDestroy();
    }
  }
  bool holdsSurvivor =
      std::any_of(keepRequests_.begin(), keepRequests_.end(), [&](ControllerSlot* s) {
        // A slot belongs to this scene when its address lies inside the scene's own array of
        // controllers. Such a scene is retained instead of freed, or the survivor's pointer would
        // dangle.
        auto& list = scene_->controllers();
        return s >= list.data() && s < list.data() + list.size();
      });
  keepRequests_.clear();
  if (holdsSurvivor) {
    retained_.push_back(std::move(scene_));
  } else {
    scene_.reset();
  }
}

std::vector<ControllerSlot*> Runtime::liveSlots() {
  std::vector<ControllerSlot*> slots = survivors_;
  if (scene_) {
    for (auto& slot : scene_->controllers())
      slots.push_back(&slot);
  }
  return slots;
}

// The current scene is searched first, so its controller hides a survivor of the same name.
ControllerSlot* Runtime::controller(std::string_view name) {
  if (scene_) {
    if (ControllerSlot* slot = scene_->controller(name)) return slot;
  }
  for (ControllerSlot* slot : survivors_) {
    if (slot->name == name) return slot;
  }
  return nullptr;
}

void Runtime::startPending() {
  if (!scene_) return;
  for (auto& slot : scene_->controllers()) {
    // A controller on a hidden object waits, and a later frame starts it once the object is
    // visible. The flag stays set, so hiding and showing the object again does not start it twice.
    if (slot.started || !slot.node->isVisible()) continue;
    slot.started = true;
    slot.controller->OnActivate();
    slot.controller->Start();
  }
}

void Runtime::frame(double now) {
  if (shutDown_) return;
  time_ = now;
  // Relaxed order is enough because the time stands alone: no other data is published with it.
  publishedTime_.store(now, std::memory_order_relaxed);
  if (frameStart_) frameStart_(now);
  startPending();
  for (ControllerSlot* slot : liveSlots()) {
    // Visibility is tested just before each call, since an earlier Update() in this loop may have
    // hidden the object.
    if (slot->started && slot->node->isVisible()) slot->controller->Update();
  }
  timed_.runDue(time_);
  updateMusic();
  applyPendingLoad();
  saveNotice_.update(time_);
}

std::optional<double> Runtime::nextDue() const {
  std::optional<double> call = timed_.nextDue(), notice = saveNotice_.nextChange();
  // With a call due at 2.0 and a notice change at 1.5 the answer is 1.5; with only one of them,
  // that one.
  if (call && notice) return std::min(*call, *notice);
  return call ? call : notice;
}

void Runtime::updateMusic() {
  std::vector<const MusicDef*> playing;
  for (const auto& tune : scene_->music()) {
    if (Node* carrier = scene_->find(tune.carrier); carrier && carrier->isVisible()) {
      playing.push_back(&tune);
    }
  }
  // This runs every frame, so an unchanged list must end here, or the journal and the device would
  // get the same tunes again and again.
  if (playing == music_) return;
  music_ = playing;
  nlohmann::json names = nlohmann::json::array();
  for (const MusicDef* tune : playing)
    names.push_back(tune->name);
  journal_.record({{"type", "music"}, {"playing", names}});
  audio_.setMusic(music_);
}

void Runtime::requestLoad(const std::string& name) {
  // The one loaded scene is all that can be asked for, which makes every accepted request a
  // reload. Any other name is logged and changes nothing.
  if (name != loaded_.definition.name) {
    services_.log.warning("no scene named '" + name + "' to load");
    return;
  }
  pendingLoad_ = name;
}

void Runtime::keep(ControllerSlot& slot) {
  if (std::find(keepRequests_.begin(), keepRequests_.end(), &slot) == keepRequests_.end()) {
    keepRequests_.push_back(&slot);
  }
  // One controller of a class is kept: the newest replaces one kept from an earlier load, so
  // that loads do not pile survivors (and the scenes that hold them) up.
  std::vector<ControllerSlot*> replaced;
  // Collected first and erased afterwards, because erasing from the survivors while walking them
  // would break the loop.
  for (ControllerSlot* old : survivors_) {
    if (old->type == slot.type) replaced.push_back(old);
  }
  for (ControllerSlot* old : replaced) {
    std::erase(survivors_, old);
    if (old->started) old->controller->OnDestroy();
  }
  // The scenes own the replaced controllers, so they are freed only after the last OnDestroy()
  // above.
  if (!replaced.empty()) releaseUnheldScenes();
}

void Runtime::releaseUnheldScenes() {
  std::erase_if(retained_, [this](const std::unique_ptr<Scene>& scene) {
    auto& list = scene->controllers();
    return std::none_of(survivors_.begin(), survivors_.end(), [&](ControllerSlot* s) {
      return s >= list.data() && s < list.data() + list.size();
    });
  });
}

void Runtime::applyPendingLoad() {
  if (!pendingLoad_) return;
  // Cleared before the load, not after: a controller that asks for another load while it starts
  // sets this again, and that request must last until the next call.
  pendingLoad_.reset();
  loadNow();
}

// A change made by the game goes to the journal, the settings, the screen and the device. A
// parameter without a setting skips the two in the middle.
void Runtime::mixerSet(std::string_view parameter, float value) {
  journal_.record({{"type", "mixer"}, {"parameter", std::string(parameter)}, {"value", value}});
  if (const SettingSpec* setting = Settings::forMixerParameter(parameter)) {
    // Settings hold JSON text, so 0.5 is stored as "0.5".
    settings_->set(setting->name, nlohmann::json(value).dump());
    showSetting(parameter, value);
  }
  audio_.setMixerParameter(parameter, value);
}

void Runtime::showSetting(std::string_view parameter, float value) {
  if (parameter == "TextSize")
    scene_->setMinimumTextSize(minimumTextSize(static_cast<int>(std::lround(value))));
  // The parameter is a float used as a switch: 0.5 and above is English, anything below is
  // Japanese.
  if (parameter == "Language") setLanguage(value >= 0.5f ? Language::English : Language::Japanese);
}

void Runtime::applySettings() {
  keys_ = KeyBindings(settings_);
  for (const SettingSpec& setting : settingSpecs()) {
    // A setting with no stored text is left alone, so the scene keeps its own mixer and slider
    // values.
    if (setting.mixerParameter.empty() || settings_->get(setting.name).empty()) continue;
    float value = settings_->number(setting.name);
    scene_->restoreMixerParameter(setting.mixerParameter, value);
    for (Node* node : scene_->drawOrder()) {
      if (node->sliderCall() && node->sliderCall()->text == setting.sliderCall)
        node->setSliderValue(value);
    }
    showSetting(setting.mixerParameter, value);
    // Goes straight to the device and not through mixerSet(), which would journal the value and
    // store it again as if the player had changed it.
    audio_.setMixerParameter(setting.mixerParameter, value);
  }
}

std::optional<std::string> Runtime::press(float x, float y) {
  // Only a pointer press clears the focus; a press made by act() goes to pressAt() directly and
  // keeps the ring.
  focus_.clear();
  return pressAt(x, y);
}

std::optional<std::string> Runtime::act(KeyAction action) {
  if (shutDown_) return std::nullopt;
  // Must live until the outcome is used up, as its target points into this list.
  std::vector<Button> now = buttons();
  KeyOutcome outcome = focus_.act(action, now);
  switch (outcome.kind) {
    case KeyOutcome::Kind::None:
      return std::nullopt;
    case KeyOutcome::Kind::Press:
      // The point goes through the hit test again, so whatever is topmost at the button's middle
      // takes the press.
      return pressAt(outcome.x, outcome.y);
    case KeyOutcome::Kind::Slide: {
      Node* n = outcome.target->node;
      n->setSliderValue(outcome.value);
      n->sliderCall()->operation->callWithNumber(*n->sliderCall()->controller, outcome.value);
      afterInput();
      return n->name();
    }
  }
  return std::nullopt;
}

std::string Runtime::focus() const {
  std::vector<Button> now = buttons();
  const Button* b = focus_.focused(now);
  return b ? b->node->name() : std::string();
}

std::optional<std::string> Runtime::pressAt(float x, float y) {
  if (shutDown_) return std::nullopt;
  Node* n = hitTest(x, y);
  if (!n) return std::nullopt;
  // Copied now, because a load in afterInput() may destroy the node.
  std::string name = n->name();
  if (const auto& slider = n->sliderCall()) {
    auto [nx, ny] = n->absolutePosition();
    const SliderDef& def = *n->def().slider;
    // A node at x 100 with width 200 pressed at 150 gives 0.25, which on a range of 0 to 8 sets 2.
    // A node without width gives the minimum instead of a division by zero.
    float f = n->def().w > 0 ? std::clamp((x - nx) / n->def().w, 0.0f, 1.0f) : 0.0f;
    float value = def.min + f * (def.max - def.min);
    n->setSliderValue(value);
    slider->operation->callWithNumber(*slider->controller, value);
  }
  // A press may hide its own button or load the scene; copy the calls first.
  const std::vector<BoundCall> calls = n->calls();
  for (const auto& call : calls)
    call.operation->call(*call.controller);
  afterInput();
  return name;
}

bool Runtime::call(std::string_view controllerName, std::string_view operationName) {
  ControllerSlot* slot = controller(controllerName);
  if (!slot || shutDown_) return false;
  const OperationBinding* op = slot->type->operation(operationName);
  if (!op || !op->call) return false;
  op->call(*slot->controller);
  afterInput();
  return true;
}

// The music is settled before the load, which may replace the scene it is read from.
void Runtime::afterInput() {
  updateMusic();
  applyPendingLoad();
}

FrameDrawData Runtime::drawData(bool markHotspots, Covered covered) const {
  FrameDrawData frame = resolveFrame(*scene_, markHotspots, covered, &drawBounds_, shownTexts_);
  // The focus is looked up among this frame's own hotspots, so no ring is drawn for a button that
  // is not there.
  if (const Button* b = focus_.focused(frame.hotspots)) markFocus(frame, *b);
  saveNotice_.addTo(frame, translation());
  return frame;
}

void Runtime::setLanguage(Language language) {
  shownTexts_ = language == Language::English ? &english_ : &japanese_;
}

const Translation& Runtime::translation() const {
  return shownTexts_->translation();
}

bool Runtime::animating() const {
  return std::any_of(scene_->animations().begin(), scene_->animations().end(), [this](auto& a) {
    auto end = a->endsAt();
    // An animation without an end does not count, and one that ends exactly at the current time is
    // already over.
    return end && *end > time_;
  });
}

void Runtime::pause(bool paused) {
  if (shutDown_) return;
  for (ControllerSlot* slot : liveSlots()) {
    if (slot->started && slot->node->isVisible()) slot->controller->OnPause(paused);
  }
  // OnPause() may have changed what is visible or asked for a load, just as a press may.
  afterInput();
}

void Runtime::shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  // Without requests, destroyScene() keeps nobody: each started controller of the current scene
  // gets its OnDestroy() and the scene is freed.
  keepRequests_.clear();
  destroyScene();
  for (ControllerSlot* slot : survivors_) {
    if (slot->started) slot->controller->OnDestroy();
  }
  survivors_.clear();
  // Freed last, since these scenes own the survivors that were just told to end.
  retained_.clear();
}

}  // namespace sea
