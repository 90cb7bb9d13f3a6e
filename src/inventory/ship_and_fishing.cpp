#include <array>
#include <string>
#include <string_view>

#include "flow/item.h"
#include "host/class_builder.h"
#include "host/scene_object.h"

namespace sea {

namespace {

// The desk of nested fish: pressing the fish in front brings out the one inside it, which
// covers it; the empty desk comes last. The blue fish is never switched and stays beneath.
struct DeskFish {
  std::string_view operation;
  SceneObject* WorldFields::*shows;
};

constexpr std::array<DeskFish, 5> kDeskFish{{
    {"PushButtonYellowFish", &WorldFields::YFish},
    {"PushButtonRedFish", &WorldFields::RFish},
    {"PushButtonGFish", &WorldFields::GFish},
    {"PushButtonPFish", &WorldFields::PFish},
    {"PushButtonDeskEmp", &WorldFields::DeskE},
}};

}  // namespace

void Item::bindShipChain(ClassBuilder<Item>& b) {
  b.op("PushButtonHasiOn", &Item::PushButtonHasiOn)
      .op("PushButtonPenkiOn", &Item::PushButtonPenkiOn)
      .op("PushButtonTuriOn", &Item::PushButtonTuriOn)
      .op("PushButtonTuriFOn", &Item::PushButtonTuriFOn)
      .op("PushButtonAnkoOn", &Item::PushButtonAnkoOn)
      .op("PushButtonYadoA", &Item::PushButtonYadoA)
      .op("PushButtonYadoAF", &Item::PushButtonYadoAF)
      .op("PushButtonBlueFish", &Item::PushButtonBlueFish);
  for (const DeskFish& fish : kDeskFish) {
    b.opAt(std::string(fish.operation),
           [shows = fish.shows](Item& self) { self.bringOutFish(shows); });
  }
}

// The ladder beside the barrel lets the player reach the harp and the helm puzzle.
void Item::PushButtonHasiOn() {
  if (!doesHaveHasiS) return;
  i = 0;
  useUp(Stem::Hasi);
  doesHaveHasiOn = true;
  HasiOn->show();
  HarpQ->show();
  HarpQF->hide();
  KaziQ->show();
  KaziQF->hide();
  play(se[13]);
  saveFlag(&Item::doesHaveHasiOn);
}

// The painted board gives the anchor puzzle its missing colour.
void Item::PushButtonPenkiOn() {
  if (!doesHavePenkiS) return;
  i = 0;
  useUp(Stem::Penki);
  doesHavePenkiOn = true;
  PenkiOn->show();
  ShipPenki->show();
  ShipFront->show();
  IkariQ->show();
  IkariQF->hide();
  play(se[15]);
  saveFlag(&Item::doesHavePenkiOn);
}

// The toy rod is cast into the pool; the toy fish comes up on it 2 s later.
void Item::PushButtonTuriOn() {
  if (!doesHaveTuriS) return;
  i = 0;
  useUp(Stem::Turi);
  doesHaveTuriOn = true;
  TuriOn->show();
  White->show();
  schedule(2.0, &Item::FGe);
  play(se[15]);
  saveFlag(&Item::doesHaveTuriOn);
}

void Item::FGe() {
  TuriE->show();
  makeItem(Stem::TuriF);
  White->hide();
}

// The toy fish is the bait: the anglerfish bites and is caught 2 s later. Without it the
// anglerfish only snaps for a second.
void Item::PushButtonTuriFOn() {
  if (!doesHaveTuriFS) {
    AnkoGabu->show();
    schedule(1.0, &Item::GaM);
    play(se[14]);
    return;
  }
  i = 0;
  LeftAnkoE->show();
  useUp(Stem::TuriF);
  doesHaveTuriFOn = true;
  TuriFOn->show();
  White->show();
  schedule(2.0, &Item::AnGe);
  play(se[14]);
  saveFlag(&Item::doesHaveTuriFOn);
}

void Item::GaM() {
  AnkoGabu->hide();
}

void Item::AnGe() {
  AnkoE->show();
  makeItem(Stem::Anko);
  White->hide();
}

// The anglerfish lights the well, and the fish bones there make the safe's puzzle usable.
void Item::PushButtonAnkoOn() {
  if (!doesHaveAnkoS) return;
  i = 0;
  BoneQ->show();
  BoneQF->hide();
  useUp(Stem::Anko);
  doesHaveAnkoOn = true;
  AnkoOn->show();
  play(se[17]);
  saveFlag(&Item::doesHaveAnkoOn);
}

void Item::PushButtonYadoA() {
  YadoA->show();
}

void Item::PushButtonYadoAF() {
  YadoA->hide();
}

void Item::bringOutFish(SceneObject* WorldFields::*fish) {
  (this->*fish)->show();
  play(se[6]);
}

// The empty desk: every fish goes back inside the blue one, without a sound.
void Item::PushButtonBlueFish() {
  for (const DeskFish& fish : kDeskFish)
    (this->*fish.shows)->hide();
}

}  // namespace sea
