/*
 * Steps lamps and tests them against the panel's solution. A press comes in numbered from 1, goes
 * on from 0 to the subclass's ChangeButtonColor, and step() tells it whether the lamps now match.
 * A working panel then shows White and runs timed stages that end in open(), while a copy only
 * logs.
 */
#include "puzzles/lamp_panel.h"

#include <algorithm>

#include "host/scene_object.h"

namespace sea {

void LampSet::Start() {
  if (!solutionShown_) std::fill(buttonColor_.begin(), buttonColor_.end(), 0);
}

void LampSet::PushButtonLamp(int lamp) {
  ChangeButtonColor(lamp - 1);
  play(se);
}

bool LampSet::step(int buttonNo) {
  // A press of lamp 0 would arrive here as -1; a number without a lamp changes nothing and counts
  // as unsolved.
  if (buttonNo < 0 || static_cast<std::size_t>(buttonNo) >= buttonColor_.size()) return false;
  std::int32_t& value = buttonColor_[buttonNo];
  // With values 4 a lamp goes 0, 1, 2, 3 and back to 0.
  value = value + 1 < row_.values ? value + 1 : 0;
  buttonLamp[buttonNo]->setPicture(*buttonPicture[value]);
  return buttonColor_ == row_.solution;
}

void LampSet::showValues(const std::vector<std::int32_t>& values) {
  // Needs no more values than there are lamps, each an index into buttonPicture.
  buttonColor_ = values;
  for (std::size_t k = 0; k < buttonColor_.size(); ++k)
    buttonLamp[k]->setPicture(*buttonPicture[buttonColor_[k]]);
}

void LampSet::showSolution() {
  showValues(row_.solution);
  solutionShown_ = true;
}

void LampPanel::Start() {
  LampSet::Start();
  wallNo = Wall_FRONT;
}

void LampPanel::ChangeButtonColor(int buttonNo) {
  if (!step(buttonNo)) return;
  if (row_.opening == Opening::MovesView) KuraBD->hide();
  White->show();
  schedule(kFirstStage, &LampPanel::QC);
  log().info("true");
}

// As the opening leaves it, but for the view: the panel that moves the view to its drawer
// leaves the navigation buttons to the view the continue starts on.
void LampPanel::showSolved() {
  showSolution();
  if (row_.opening == Opening::TwoStage) FrontOp->show();
  Op->show();
}

void LampPanel::QC() {
  switch (row_.opening) {
    case Opening::TwoStage:
      FrontOp->show();
      schedule(kSecondStage, &LampPanel::TOp);
      break;
    case Opening::OneStage:
      open();
      break;
    case Opening::MovesView:
      DisplayWall();
      KuraD->show();
      open();
      break;
  }
}

void LampPanel::TOp() {
  open();
}

// The drawer's own view, wall 61.
void LampPanel::DisplayWall() {
  panelWalls->setLocalPosition({16500, 0, 0});
}

void LampPanel::open() {
  Op->show();
  White->hide();
  play(se1);
}

void LampPanelCopy::ChangeButtonColor(int buttonNo) {
  if (step(buttonNo)) log().info("true");
}

}  // namespace sea
