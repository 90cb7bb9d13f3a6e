#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "host/class_builder.h"
#include "host/scene_controller.h"
#include "host/scene_object.h"
#include "puzzles/button_sequence.h"
#include "puzzles/solvable.h"

namespace sea {

// One button of a sequence puzzle: its operations PushButton<name> (working panel) and
// PushButton<name>F (inactive copy), the lights they flash and the counter of the working panel.
template <class C>
struct SequenceButton {
  std::string name;
  std::string light;
  SceneObject* C::*lightOf;
  std::string copyLight;
  SceneObject* C::*copyLightOf;
  // Empty and null for a button that never occurs in the sequence.
  std::string counter;
  std::int32_t C::*counterOf;
};

// What distinguishes one sequence puzzle: its buttons in declared order and the order to press.
template <class C>
struct SequenceTable {
  std::vector<SequenceButton<C>> buttons;
  ButtonSequence sequence;
};

// A panel whose drawer opens when its buttons are pressed in one fixed order, with an inactive
// copy driven by the same controller. Each press flashes the button's light for 0.1 s and
// clicks; the copy's presses count nothing. C lists its buttons in `static const
// SequenceTable<C>& table()`.
template <class C>
class SequencePuzzle : public SceneController, public Solvable {
 public:
  static constexpr double kLightTime = 0.1;
  static constexpr double kStageTime = 1.0;

  SoundSlot se, se1;
  SceneObject *Op = nullptr, *IOp = nullptr, *White = nullptr;

  void Start() override {
    if (!solvedShown_) setCounts(table().sequence.counts(0));
  }
  void showSolved() override {
    const ButtonSequence& sequence = table().sequence;
    setCounts(sequence.counts(sequence.kept(sequence.length())));
    Op->show();
    IOp->show();
    solvedShown_ = true;
  }

  static ControllerClass describe(std::string name) {
    const auto& buttons = table().buttons;
    ClassBuilder<C> b(std::move(name));
    b.sound("se", &C::se).sound("se1", &C::se1).object("Op", &C::Op).object("IOp", &C::IOp);
    for (const auto& button : buttons)
      b.object(button.light, button.lightOf);
    for (const auto& button : buttons)
      b.object(button.copyLight, button.copyLightOf);
    b.object("White", &C::White);
    for (const auto& button : buttons) {
      if (button.counterOf) b.integer(button.counter, button.counterOf);
    }
    for (std::size_t k = 0; k < buttons.size(); ++k) {
      b.opAt("PushButton" + buttons[k].name, [k](C& c) { c.press(k); });
      b.opAt("PushButton" + buttons[k].name + "F", [k](C& c) { c.pressCopy(k); });
    }
    return b.build();
  }

 private:
  static const SequenceTable<C>& table() { return C::table(); }
  C& self() { return static_cast<C&>(*this); }

  std::vector<std::int32_t> counts() {
    std::vector<std::int32_t> out;
    for (const auto& button : table().buttons)
      out.push_back(button.counterOf ? self().*button.counterOf : 0);
    return out;
  }
  void setCounts(const std::vector<std::int32_t>& values) {
    const auto& buttons = table().buttons;
    for (std::size_t k = 0; k < buttons.size(); ++k) {
      if (buttons[k].counterOf) self().*buttons[k].counterOf = values[k];
    }
  }

  void press(std::size_t button) {
    const ButtonSequence& sequence = table().sequence;
    std::size_t reached = sequence.next(sequence.stateOf(counts()), button);
    setCounts(sequence.counts(sequence.kept(reached)));
    flash(self().*table().buttons[button].lightOf);
    if (reached == sequence.length()) {
      White->show();
      schedule(kStageTime, &SequencePuzzle::ClearOp);
    }
    play(se);
  }
  void pressCopy(std::size_t button) {
    flash(self().*table().buttons[button].copyLightOf);
    play(se);
  }

  // Every light stays on for the same time, so the light-off steps come due in the order of
  // the presses: each one switches off the oldest light still waiting.
  void flash(SceneObject* light) {
    light->show();
    waitingLights_.push_back(light);
    schedule(kLightTime, &SequencePuzzle::LightOff);
  }
  void LightOff() {
    waitingLights_.front()->hide();
    waitingLights_.pop_front();
  }

  void ClearOp() {
    Op->show();
    schedule(kStageTime, &SequencePuzzle::Aku);
  }
  void Aku() {
    IOp->show();
    White->hide();
    play(se1);
  }

  std::deque<SceneObject*> waitingLights_;
  // Set by showSolved, which a continue may run before the panel first starts.
  bool solvedShown_ = false;
};

}  // namespace sea
