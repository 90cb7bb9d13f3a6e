#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "host/controller_class.h"
#include "host/scene_controller.h"
#include "puzzles/solvable.h"

namespace sea {

// How a solved panel opens, counted from the solving press.
enum class Opening {
  TwoStage,   // 0.5 s: FrontOp; 2.0 s: Op, se1
  OneStage,   // 0.5 s: Op, se1
  MovesView,  // 0.5 s: the view moves to the drawer's wall, KuraD and Op shown, se1
};

// One lamp panel: its lamps, values, solution and opening.
struct LampPanelRow {
  std::string name;
  // The class of its inactive copy; empty when the panel works from the start.
  std::string copy;
  // Each lamp steps through 0 ... values - 1.
  std::int32_t values;
  // One value per lamp, lamp 1 first.
  std::vector<std::int32_t> solution;
  Opening opening;
  // The panel declares FrontOp before Op.
  bool frontOpFirst = false;

  std::size_t lamps() const { return solution.size(); }
};

// Every lamp panel, in one table.
std::span<const LampPanelRow> lampPanelRows();

// The lamps, their pictures and their values: what a working panel and its copy share. Lamp k
// calls PushButtonLamp<k>, numbered from 1.
class LampSet : public SceneController {
 public:
  explicit LampSet(const LampPanelRow& row) : row_(row), buttonColor_(row.lamps(), 0) {}

  void Start() override;
  // Lamp `lamp` (from 1) was pressed.
  void PushButtonLamp(int lamp);
  // Steps lamp `buttonNo` (from 0) and tests the solution.
  virtual void ChangeButtonColor(int buttonNo) = 0;

  // The value each lamp stands at; showValues sets them all and shows their pictures.
  const std::vector<std::int32_t>& values() const { return buttonColor_; }
  void showValues(const std::vector<std::int32_t>& values);

  SoundSlot se;
  std::vector<SceneObject*> buttonLamp;
  std::vector<const Picture*> buttonPicture;

 protected:
  // Steps the lamp to its next value and shows that value's picture; true when every lamp now
  // shows its solution.
  bool step(int buttonNo);
  // Shows every lamp at its solution; the lamps then step on from there.
  void showSolution();

  const LampPanelRow& row_;

 private:
  std::vector<std::int32_t> buttonColor_;
  // Set by showSolution, which a continue may run before the panel first starts.
  bool solutionShown_ = false;
};

// A working panel: the solving press opens its drawer, box or door.
class LampPanel : public LampSet, public Solvable {
 public:
  static constexpr std::int32_t Wall_FRONT = 1;
  static constexpr double kFirstStage = 0.5;
  static constexpr double kSecondStage = 1.5;

  using LampSet::LampSet;
  void Start() override;
  void ChangeButtonColor(int buttonNo) override;
  void showSolved() override;

  SoundSlot se1;
  SceneObject *White = nullptr, *Op = nullptr, *FrontOp = nullptr;
  // Only for the panel that moves the view.
  SceneObject *panelWalls = nullptr, *KuraD = nullptr, *KuraBD = nullptr;
  std::int32_t wallNo = 0;

 private:
  void QC();
  void TOp();
  void DisplayWall();
  void open();
};

// An inactive copy: it looks and clicks the same but opens nothing.
class LampPanelCopy : public LampSet {
 public:
  using LampSet::LampSet;
  void ChangeButtonColor(int buttonNo) override;
};

// The classes of every row: each working panel and each inactive copy under its own name.
std::vector<ControllerClass> lampPanelTypes();

}  // namespace sea
