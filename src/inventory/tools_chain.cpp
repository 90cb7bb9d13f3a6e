#include "inventory/tools_chain.h"

#include "host/class_builder.h"
#include "host/scene_object.h"
#include "inventory/inventory.h"

namespace sea {

void ToolsChain::bind(PartBuilder<ToolsChain> b) {
#define SEA_TOOLS_OBJECT(name) b.object(#name, &ToolsChain::name);
#include "inventory/tools_objects.def"
  b.op("PushButtonTonOn", &ToolsChain::PushButtonTonOn)
      .op("PushButtonKenOn", &ToolsChain::PushButtonKenOn)
      .op("PushButtonKameOne", &ToolsChain::PushButtonKameOne)
      .op("PushButtonKameTwo", &ToolsChain::PushButtonKameTwo)
      .op("PushButtonKameThree", &ToolsChain::PushButtonKameThree)
      .op("PushButtonKameFour", &ToolsChain::PushButtonKameFour)
      .op("PushButtonKameFive", &ToolsChain::PushButtonKameFive)
      .op("PushButtonKameSix", &ToolsChain::PushButtonKameSix)
      .op("PushButtonKaiOn", &ToolsChain::PushButtonKaiOn)
      .op("PushButtonTaiOn", &ToolsChain::PushButtonTaiOn)
      .op("PushButtonMatchFireOn", &ToolsChain::PushButtonMatchFireOn)
      .op("PushButtonTakoSumi", &ToolsChain::PushButtonTakoSumi)
      .op("PushButtonTakoOn", &ToolsChain::PushButtonTakoOn)
      .op("PushButtonKumaUp", &ToolsChain::PushButtonKumaUp)
      .op("PushButtonKumaModo", &ToolsChain::PushButtonKumaModo)
      .op("PushButtonDriverOn", &ToolsChain::PushButtonDriverOn)
      .op("PushButtonSuiteki", &ToolsChain::PushButtonSuiteki);
}

// The hammer breaks the glass case; nothing is saved, so a continue before the sword is taken
// gives the hammer back and the case whole.
void ToolsChain::PushButtonTonOn() {
  if (!inventory.isSelected(Stem::Ton)) return;
  hintLock.lock();
  inventory.useUp(Stem::Ton);
  progress.doesHaveTonOn = true;
  TonOn->show();
  play(Sound::GlassBreak);
}

// The sword cuts the ship's rope: the turtle is freed at once, and the view moves under the dark
// cut to the shark and the ship, where six pictures tell what follows.
void ToolsChain::PushButtonKenOn() {
  if (!inventory.isSelected(Stem::Ken)) return;
  hintLock.lock();
  LeftKame->show();
  KameQ->show();
  KameQF->hide();
  ShipD->hide();
  inventory.useUp(Stem::Ken);
  progress.doesHaveKenOn = true;
  overlays.Black->show();
  overlays.White->show();
  after(1.1, &ToolsChain::KRBl);
  play(Sound::Swish);
}

void ToolsChain::KRBl() {
  DisplayWall2();
  ShipOne->show();
  after(1.9, &ToolsChain::KRBOf);
  play(Sound::RopeSnap);
}

void ToolsChain::KRBOf() {
  overlays.Black->hide();
  after(2.0, &ToolsChain::SAta);
}

void ToolsChain::SAta() {
  ShipTwo->show();
  after(2.0, &ToolsChain::OSo);
  play(Sound::Rush);
}

void ToolsChain::OSo() {
  ShipThree->show();
  after(2.0, &ToolsChain::OOti);
  play(Sound::Thump);
}

void ToolsChain::OOti() {
  ShipFour->show();
  after(2.0, &ToolsChain::OBa);
}

void ToolsChain::OBa() {
  ShipFive->show();
  after(2.0, &ToolsChain::KKa);
  play(Sound::Crash);
}

void ToolsChain::KKa() {
  LeftD->show();
  overlays.White->hide();
  ShipSix->show();
  play(Sound::Shimmer);
}

void ToolsChain::turnTurtle(SceneObject* pose) {
  pose->show();
  play(Sound::Shuffle);
}

void ToolsChain::PushButtonKameOne() {
  turnTurtle(KameTwo);
}

void ToolsChain::PushButtonKameTwo() {
  turnTurtle(KameThree);
}

void ToolsChain::PushButtonKameThree() {
  turnTurtle(KameFour);
}

void ToolsChain::PushButtonKameFour() {
  turnTurtle(KameFive);
}

void ToolsChain::PushButtonKameFive() {
  turnTurtle(KameSix);
}

// The sixth tap brings back the first pose, which lies under all the others.
void ToolsChain::PushButtonKameSix() {
  for (SceneObject* pose : {KameTwo, KameThree, KameFour, KameFive, KameSix})
    pose->hide();
}

// The shell warms on the stove and opens 2 s later; the shell drawer becomes usable.
void ToolsChain::PushButtonKaiOn() {
  if (!inventory.isSelected(Stem::Kai)) return;
  hintLock.lock();
  KaiQ->show();
  KaiQF->hide();
  StoKai->show();
  RoomKai->show();
  inventory.useUp(Stem::Kai);
  progress.doesHaveKaiOn = true;
  KaiOn->show();
  overlays.White->show();
  after(2.0, &ToolsChain::KaOp);
  play(Sound::ShellSet);
  save(&Progress::doesHaveKaiOn);
}

void ToolsChain::KaOp() {
  KaiOp->show();
  overlays.White->hide();
  play(Sound::ShellOpen);
}

void ToolsChain::PushButtonTaiOn() {
  if (!inventory.isSelected(Stem::Tai)) return;
  hintLock.lock();
  inventory.useUp(Stem::Tai);
  progress.doesHaveTaiOn = true;
  TaiOn->show();
  TaiFront->show();
  RopeB->show();
  play(Sound::CannonLoad);
  save(&Progress::doesHaveTaiOn);
}

// The matches light the cannon's rope and are used up. The shot is seen from the store house:
// the hit, the octopus thrown into the sky, and the octopus fallen, 12.5 s after the press.
void ToolsChain::PushButtonMatchFireOn() {
  if (!inventory.isSelected(Stem::Match)) return;
  hintLock.lock();
  TakoMukouE->show();
  TakoTaiD->hide();
  inventory.useUp(Stem::Match);
  progress.doesHaveMatchFOn = true;
  RopeE->show();
  overlays.Black->show();
  overlays.White->show();
  after(1.1, &ToolsChain::MFi);
  play(Sound::Ignite);
}

// The shot: the ball leaves the cannon.
void ToolsChain::MFi() {
  DisplayWall();
  TaiOn->hide();
  TaiFront->hide();
  TaihouAta->show();
  after(1.9, &ToolsChain::TAt);
  play(Sound::Boom);
}

void ToolsChain::TAt() {
  overlays.Black->hide();
  after(2.0, &ToolsChain::TSoO);
  play(Sound::Rush);
}

void ToolsChain::TSoO() {
  TakoSora->show();
  after(2.0, &ToolsChain::TSoT);
  play(Sound::FlyAway);
}

void ToolsChain::TSoT() {
  TakoSoraT->show();
  after(2.5, &ToolsChain::TSoTh);
}

void ToolsChain::TSoTh() {
  TakoSoraTh->show();
  after(3.0, &ToolsChain::YukT);
}

void ToolsChain::YukT() {
  TakoTaiD->show();
  overlays.White->hide();
  TakoOti->show();
  play(Sound::SwishPlop);
}

void ToolsChain::PushButtonTakoSumi() {
  TakoSumi->show();
  after(1.5, &ToolsChain::SuE);
  play(Sound::Squirt);
}

void ToolsChain::SuE() {
  TakoSumi->hide();
}

// The octopus's ink on the blue eyeball opens the elevator, seen from in front of it at 4 s.
void ToolsChain::PushButtonTakoOn() {
  if (!inventory.isSelected(Stem::Tako)) return;
  hintLock.lock();
  BackEleOp->show();
  EyeD->hide();
  inventory.useUp(Stem::Tako);
  progress.doesHaveTakoOn = true;
  TakoOn->show();
  overlays.White->show();
  after(2.0, &ToolsChain::ElF);
  play(Sound::Squirt);
  save(&Progress::doesHaveTakoOn);
}

void ToolsChain::ElF() {
  DisplayWall1();
  after(2.0, &ToolsChain::EAku);
}

void ToolsChain::EAku() {
  overlays.White->hide();
  EleD->show();
  EleOp->show();
  play(Sound::ElevatorDing);
}

void ToolsChain::PushButtonKumaUp() {
  KumaUp->show();
  overlays.White->show();
  after(1.0, &ToolsChain::KumNa);
  play(Sound::Hop);
}

void ToolsChain::KumNa() {
  overlays.White->hide();
  KumaE->show();
}

void ToolsChain::PushButtonKumaModo() {
  KumaUp->hide();
  KumaE->hide();
}

void ToolsChain::PushButtonDriverOn() {
  if (!inventory.isSelected(Stem::Driver)) return;
  hintLock.lock();
  inventory.useUp(Stem::Driver);
  progress.doesHaveDriverOn = true;
  DriverOn->show();
  play(Sound::Screwdriver);
  save(&Progress::doesHaveDriverOn);
}

void ToolsChain::PushButtonSuiteki() {
  play(Sound::Drip);
}

void ToolsChain::DisplayWall2() {
  panelWalls->setLocalPosition({-1500, -2500, 0});
}

void ToolsChain::DisplayWall() {
  panelWalls->setLocalPosition({27000, 0, 0});
}

void ToolsChain::DisplayWall1() {
  panelWalls->setLocalPosition({-7500, 5000, 0});
}

}  // namespace sea
