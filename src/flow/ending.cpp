#include "flow/ending.h"

#include "flow/cleared_mark.h"
#include "host/class_builder.h"
#include "host/scene_object.h"
#include "inventory/inventory.h"

namespace sea {

void Ending::bind(PartBuilder<Ending> b) {
#define SEA_ENDING_OBJECT(name) b.object(#name, &Ending::name);
#include "flow/ending_objects.def"
  b.op("PushButtonDenOn", &Ending::PushButtonDenOn);
}

// The battery goes into the opened clock and the ending plays for 40 s. Nothing is saved: a
// continue afterwards finds the battery in the bar again.
void Ending::PushButtonDenOn() {
  if (!inventory.isSelected(Stem::Den)) return;
  hintLock.lock();
  overlays.InterstiAd->hide();
  inventory.useUp(Stem::Den);
  progress.doesHaveDenOn = true;
  DenOn->show();
  overlays.White->show();
  after(2.0, &Ending::TokeOp);
  play(Sound::BatteryIn);
}

void Ending::TokeOp() {
  EndG->show();
  after(5.0, &Ending::EIti);
  play(Sound::EndingChime);
}

void Ending::EIti() {
  overlays.White->hide();
  EOne->show();
  after(4.0, &Ending::ENi);
}

// The ending music takes over from the game music with the second picture.
void Ending::ENi() {
  OpBGM->hide();
  EndBGM->show();
  ETwo->show();
  after(3.0, &Ending::ESan);
  play(Sound::Pop);
}

void Ending::ESan() {
  EThree->show();
  after(2.0, &Ending::EYon);
  play(Sound::WhaleCall);
}

void Ending::EYon() {
  EFour->show();
  after(2.0, &Ending::EGo);
  play(Sound::Talk);
}

void Ending::EGo() {
  EFive->show();
  after(2.0, &Ending::ERoku);
  play(Sound::Talk);
}

void Ending::ERoku() {
  ESix->show();
  after(2.0, &Ending::ENana);
  play(Sound::Talk);
}

void Ending::ENana() {
  ESeven->show();
  after(2.0, &Ending::EWhi);
  play(Sound::Talk);
}

// The eighth picture is put up under the white cover.
void Ending::EWhi() {
  overlays.WhiteOp->show();
  after(1.4, &Ending::EBed);
}

void Ending::EBed() {
  EEight->show();
  after(2.6, &Ending::EWOwa);
}

void Ending::EWOwa() {
  overlays.WhiteOp->hide();
  after(3.0, &Ending::ESac);
}

void Ending::ESac() {
  Succe->show();
  after(3.0, &Ending::ECon);
}

void Ending::ECon() {
  Congra->show();
  after(4.0, &Ending::EBa);
}

// Showing the holder starts the store's review prompt placed under it.
void Ending::EBa() {
  ReviewG->show();
  after(2.0, &Ending::BaOp);
}

// The ending has been seen: the title shows it from now on.
void Ending::BaOp() {
  BackG->show();
  markTheGameCleared(host.saveStore());
}

}  // namespace sea
