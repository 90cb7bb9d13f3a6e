#include "flow/item.h"
#include "host/class_builder.h"
#include "host/scene_object.h"

namespace sea {

void Item::bindEnding(ClassBuilder<Item>& b) {
  b.op("PushButtonDenOn", &Item::PushButtonDenOn);
}

// The battery goes into the opened clock and the ending plays for 40 s. Nothing is saved: a
// continue afterwards finds the battery in the bar again.
void Item::PushButtonDenOn() {
  if (!doesHaveDenS) return;
  i = 0;
  InterstiAd->hide();
  useUp(Stem::Den);
  doesHaveDenOn = true;
  DenOn->show();
  White->show();
  schedule(2.0, &Item::TokeOp);
  play(se[37]);
}

void Item::TokeOp() {
  EndG->show();
  schedule(5.0, &Item::EIti);
  play(se[38]);
}

void Item::EIti() {
  White->hide();
  EOne->show();
  schedule(4.0, &Item::ENi);
}

// The ending music takes over from the game music with the second picture.
void Item::ENi() {
  OpBGM->hide();
  EndBGM->show();
  ETwo->show();
  schedule(3.0, &Item::ESan);
  play(se[22]);
}

void Item::ESan() {
  EThree->show();
  schedule(2.0, &Item::EYon);
  play(se[39]);
}

void Item::EYon() {
  EFour->show();
  schedule(2.0, &Item::EGo);
  play(se[9]);
}

void Item::EGo() {
  EFive->show();
  schedule(2.0, &Item::ERoku);
  play(se[9]);
}

void Item::ERoku() {
  ESix->show();
  schedule(2.0, &Item::ENana);
  play(se[9]);
}

void Item::ENana() {
  ESeven->show();
  schedule(2.0, &Item::EWhi);
  play(se[9]);
}

// The eighth picture is put up under the white cover.
void Item::EWhi() {
  WhiteOp->show();
  schedule(1.4, &Item::EBed);
}

void Item::EBed() {
  EEight->show();
  schedule(2.6, &Item::EWOwa);
}

void Item::EWOwa() {
  WhiteOp->hide();
  schedule(3.0, &Item::ESac);
}

void Item::ESac() {
  Succe->show();
  schedule(3.0, &Item::ECon);
}

void Item::ECon() {
  Congra->show();
  schedule(4.0, &Item::EBa);
}

// Showing the holder starts the store's review prompt placed under it.
void Item::EBa() {
  ReviewG->show();
  schedule(2.0, &Item::BaOp);
}

void Item::BaOp() {
  BackG->show();
}

}  // namespace sea
