#include "inventory/ship_chain.h"

#include <array>
#include <string>
#include <string_view>

#include "host/class_builder.h"
#include "host/scene_object.h"
#include "inventory/inventory.h"

namespace sea {

namespace {

// The desk of nested fish: pressing the fish in front brings out the one inside it, which
// covers it; the empty desk comes last. The blue fish is never switched and stays beneath.
struct DeskFish {
  std::string_view operation;
  SceneObject* ShipChain::*shows;
};

constexpr std::array<DeskFish, 5> kDeskFish{{
    {"PushButtonYellowFish", &ShipChain::YFish},
    {"PushButtonRedFish", &ShipChain::RFish},
    {"PushButtonGFish", &ShipChain::GFish},
    {"PushButtonPFish", &ShipChain::PFish},
    {"PushButtonDeskEmp", &ShipChain::DeskE},
}};

}  // namespace

void ShipChain::bind(PartBuilder<ShipChain> b) {
#define SEA_SHIP_OBJECT(name) b.object(#name, &ShipChain::name);
#include "inventory/ship_objects.def"
  b.op("PushButtonHasiOn", &ShipChain::PushButtonHasiOn)
      .op("PushButtonPenkiOn", &ShipChain::PushButtonPenkiOn)
      .op("PushButtonTuriOn", &ShipChain::PushButtonTuriOn)
      .op("PushButtonTuriFOn", &ShipChain::PushButtonTuriFOn)
      .op("PushButtonAnkoOn", &ShipChain::PushButtonAnkoOn)
      .op("PushButtonYadoA", &ShipChain::PushButtonYadoA)
      .op("PushButtonYadoAF", &ShipChain::PushButtonYadoAF)
      .op("PushButtonBlueFish", &ShipChain::PushButtonBlueFish)
      .op("HarpOn", &ShipChain::HarpOn);
  for (const DeskFish& fish : kDeskFish) {
    b.opAt(std::string(fish.operation),
           [shows = fish.shows](ShipChain& self) { self.bringOutFish(shows); });
  }
}

// The ladder beside the barrel lets the player reach the harp and the helm puzzle.
void ShipChain::PushButtonHasiOn() {
  if (!inventory.isSelected(Stem::Hasi)) return;
  hintLock.lock();
  inventory.useUp(Stem::Hasi);
  progress.doesHaveHasiOn = true;
  HasiOn->show();
  HarpQ->show();
  HarpQF->hide();
  KaziQ->show();
  KaziQF->hide();
  play(Sound::Ladder);
  save(&Progress::doesHaveHasiOn);
}

// The painted board gives the anchor puzzle its missing colour.
void ShipChain::PushButtonPenkiOn() {
  if (!inventory.isSelected(Stem::Penki)) return;
  hintLock.lock();
  inventory.useUp(Stem::Penki);
  progress.doesHavePenkiOn = true;
  PenkiOn->show();
  ShipPenki->show();
  ShipFront->show();
  IkariQ->show();
  IkariQF->hide();
  play(Sound::SwishPlop);
  save(&Progress::doesHavePenkiOn);
}

// The toy rod is cast into the pool; the toy fish comes up on it 2 s later.
void ShipChain::PushButtonTuriOn() {
  if (!inventory.isSelected(Stem::Turi)) return;
  hintLock.lock();
  inventory.useUp(Stem::Turi);
  progress.doesHaveTuriOn = true;
  TuriOn->show();
  overlays.White->show();
  after(2.0, &ShipChain::FGe);
  play(Sound::SwishPlop);
  save(&Progress::doesHaveTuriOn);
}

void ShipChain::FGe() {
  TuriE->show();
  inventory.makeItem(Stem::TuriF);
  overlays.White->hide();
}

// The toy fish is the bait: the anglerfish bites and is caught 2 s later. Without it the
// anglerfish only snaps for a second.
void ShipChain::PushButtonTuriFOn() {
  if (!inventory.isSelected(Stem::TuriF)) {
    AnkoGabu->show();
    after(1.0, &ShipChain::GaM);
    play(Sound::Chomp);
    return;
  }
  hintLock.lock();
  LeftAnkoE->show();
  inventory.useUp(Stem::TuriF);
  progress.doesHaveTuriFOn = true;
  TuriFOn->show();
  overlays.White->show();
  after(2.0, &ShipChain::AnGe);
  play(Sound::Chomp);
  save(&Progress::doesHaveTuriFOn);
}

void ShipChain::GaM() {
  AnkoGabu->hide();
}

void ShipChain::AnGe() {
  AnkoE->show();
  inventory.makeItem(Stem::Anko);
  overlays.White->hide();
}

// The anglerfish lights the well, and the fish bones there make the safe's puzzle usable.
void ShipChain::PushButtonAnkoOn() {
  if (!inventory.isSelected(Stem::Anko)) return;
  hintLock.lock();
  BoneQ->show();
  BoneQF->hide();
  inventory.useUp(Stem::Anko);
  progress.doesHaveAnkoOn = true;
  AnkoOn->show();
  play(Sound::Shimmer);
  save(&Progress::doesHaveAnkoOn);
}

void ShipChain::PushButtonYadoA() {
  YadoA->show();
}

void ShipChain::PushButtonYadoAF() {
  YadoA->hide();
}

void ShipChain::bringOutFish(SceneObject* ShipChain::*fish) {
  (this->*fish)->show();
  play(Sound::Tap);
}

// The empty desk: every fish goes back inside the blue one, without a sound.
void ShipChain::PushButtonBlueFish() {
  for (const DeskFish& fish : kDeskFish)
    (this->*fish.shows)->hide();
}

void ShipChain::HarpOn() {
  hintLock.lock();
  progress.doesHaveHarp = true;
  save(&Progress::doesHaveHarp);
}

}  // namespace sea
