/*
 * Binds the player's view changes and carries them out. describe turns each row of viewChanges
 * into one operation that moves the panel, switches buttons and plays the row's sound in a single
 * call. The Up and Clock presses run in three timed steps instead: show BlackIA, arrive beneath
 * it, then hide it 1.5 s after the press.
 */
#include "navigation/move.h"

#include "host/class_builder.h"
#include "host/scene_object.h"
#include "navigation/view_changes.h"
#include "navigation/wall_table.h"

namespace sea {

ControllerClass move::describe() {
  ClassBuilder<move> b("move");
  b.sound("se", &move::se).sound("se1", &move::se1).sound("se2", &move::se2);
  b.sound("se3", &move::se3);
  b.object("panelWalls", &move::panelWalls);
  b.integer("wallNo", &move::wallNo);
  b.object("BlackIA", &move::BlackIA);
  for (const NamedButton& button : navigationButtons())
    b.object(std::string(button.name), button.field);

  for (const ViewChange& change : viewChanges()) {
    // The lambda keeps a reference to the row, which stays valid because viewChanges returns a
    // static table.
    b.opAt(std::string(change.handler), [&change](move& m) {
      m.DisplayWall(change.wall);
      for (NavigationButton shown : change.shows)
        (m.*shown)->show();
      for (NavigationButton hidden : change.hides)
        (m.*hidden)->hide();
      m.play(m.*change.sound);
    });
  }
  b.op("PushButtonUp", &move::PushButtonUp).op("PushButtonClock", &move::PushButtonClock);
  return b.build();
}

void move::Start() {
  wallNo = Wall_FRONT;
}

void move::DisplayWall(int wall) {
  panelWalls->setLocalPosition(wallPosition(wall));
}

void move::arriveThroughBlack(const BlackTransition& transition) {
  DisplayWall(transition.wall);
  (this->*transition.hides)->hide();
  (this->*transition.shows)->show();
}

void move::PushButtonUp() {
  BlackIA->show();
  schedule(kBlackArrivalDelay, &move::UIdo);
}

void move::PushButtonClock() {
  BlackIA->show();
  schedule(kBlackArrivalDelay, &move::CIdo);
}

void move::UIdo() {
  // The panel and the buttons change here and not at the press, so the jump happens while BlackIA
  // is shown.
  arriveThroughBlack(upTransition());
  schedule(kBlackClearDelay, &move::UOwa);
  play(se2);
}

void move::UOwa() {
  BlackIA->hide();
}

void move::CIdo() {
  arriveThroughBlack(clockTransition());
  schedule(kBlackClearDelay, &move::COwa);
  play(se3);
}

void move::COwa() {
  BlackIA->hide();
}

}  // namespace sea
