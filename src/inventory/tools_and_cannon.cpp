#include "flow/item.h"
#include "host/class_builder.h"
#include "host/scene_object.h"

namespace sea {

void Item::bindToolsChain(ClassBuilder<Item>& b) {
  b.op("PushButtonTonOn", &Item::PushButtonTonOn)
      .op("PushButtonKenOn", &Item::PushButtonKenOn)
      .op("PushButtonKameOne", &Item::PushButtonKameOne)
      .op("PushButtonKameTwo", &Item::PushButtonKameTwo)
      .op("PushButtonKameThree", &Item::PushButtonKameThree)
      .op("PushButtonKameFour", &Item::PushButtonKameFour)
      .op("PushButtonKameFive", &Item::PushButtonKameFive)
      .op("PushButtonKameSix", &Item::PushButtonKameSix)
      .op("PushButtonKaiOn", &Item::PushButtonKaiOn)
      .op("PushButtonTaiOn", &Item::PushButtonTaiOn)
      .op("PushButtonMatchFireOn", &Item::PushButtonMatchFireOn)
      .op("PushButtonTakoSumi", &Item::PushButtonTakoSumi)
      .op("PushButtonTakoOn", &Item::PushButtonTakoOn)
      .op("PushButtonKumaUp", &Item::PushButtonKumaUp)
      .op("PushButtonKumaModo", &Item::PushButtonKumaModo)
      .op("PushButtonDriverOn", &Item::PushButtonDriverOn)
      .op("PushButtonSuiteki", &Item::PushButtonSuiteki);
}

// The hammer breaks the glass case; nothing is saved, so a continue before the sword is taken
// gives the hammer back and the case whole.
void Item::PushButtonTonOn() {
  if (!doesHaveTonS) return;
  i = 0;
  useUp(Stem::Ton);
  doesHaveTonOn = true;
  TonOn->show();
  play(se[23]);
}

// The sword cuts the ship's rope: the turtle is freed at once, and the view moves under the dark
// cut to the shark and the ship, where six pictures tell what follows.
void Item::PushButtonKenOn() {
  if (!doesHaveKenS) return;
  i = 0;
  LeftKame->show();
  KameQ->show();
  KameQF->hide();
  ShipD->hide();
  useUp(Stem::Ken);
  doesHaveKenOn = true;
  Black->show();
  White->show();
  schedule(1.1, &Item::KRBl);
  play(se[21]);
}

void Item::KRBl() {
  DisplayWall2();
  ShipOne->show();
  schedule(1.9, &Item::KRBOf);
  play(se[24]);
}

void Item::KRBOf() {
  Black->hide();
  schedule(2.0, &Item::SAta);
}

void Item::SAta() {
  ShipTwo->show();
  schedule(2.0, &Item::OSo);
  play(se[25]);
}

void Item::OSo() {
  ShipThree->show();
  schedule(2.0, &Item::OOti);
  play(se[26]);
}

void Item::OOti() {
  ShipFour->show();
  schedule(2.0, &Item::OBa);
}

void Item::OBa() {
  ShipFive->show();
  schedule(2.0, &Item::KKa);
  play(se[27]);
}

void Item::KKa() {
  LeftD->show();
  White->hide();
  ShipSix->show();
  play(se[17]);
}

void Item::turnTurtle(SceneObject* pose) {
  pose->show();
  play(se[11]);
}

void Item::PushButtonKameOne() {
  turnTurtle(KameTwo);
}

void Item::PushButtonKameTwo() {
  turnTurtle(KameThree);
}

void Item::PushButtonKameThree() {
  turnTurtle(KameFour);
}

void Item::PushButtonKameFour() {
  turnTurtle(KameFive);
}

void Item::PushButtonKameFive() {
  turnTurtle(KameSix);
}

// The sixth tap brings back the first pose, which lies under all the others.
void Item::PushButtonKameSix() {
  for (SceneObject* pose : {KameTwo, KameThree, KameFour, KameFive, KameSix})
    pose->hide();
}

// The shell warms on the stove and opens 2 s later; the shell drawer becomes usable.
void Item::PushButtonKaiOn() {
  if (!doesHaveKaiS) return;
  i = 0;
  KaiQ->show();
  KaiQF->hide();
  StoKai->show();
  RoomKai->show();
  useUp(Stem::Kai);
  doesHaveKaiOn = true;
  KaiOn->show();
  White->show();
  schedule(2.0, &Item::KaOp);
  play(se[28]);
  saveFlag(&Item::doesHaveKaiOn);
}

void Item::KaOp() {
  KaiOp->show();
  White->hide();
  play(se[29]);
}

void Item::PushButtonTaiOn() {
  if (!doesHaveTaiS) return;
  i = 0;
  useUp(Stem::Tai);
  doesHaveTaiOn = true;
  TaiOn->show();
  TaiFront->show();
  RopeB->show();
  play(se[30]);
  saveFlag(&Item::doesHaveTaiOn);
}

// The matches light the cannon's rope and are used up. The shot is seen from the store house:
// the hit, the octopus thrown into the sky, and the octopus fallen, 12.5 s after the press.
void Item::PushButtonMatchFireOn() {
  if (!doesHaveMatchS) return;
  i = 0;
  TakoMukouE->show();
  TakoTaiD->hide();
  useUp(Stem::Match);
  doesHaveMatchFOn = true;
  RopeE->show();
  Black->show();
  White->show();
  schedule(1.1, &Item::MFi);
  play(se[8]);
}

void Item::MFi() {
  DisplayWall();
  TaihouAta->show();
  schedule(1.9, &Item::TAt);
  play(se[31]);
}

void Item::TAt() {
  Black->hide();
  schedule(2.0, &Item::TSoO);
  play(se[25]);
}

void Item::TSoO() {
  TakoSora->show();
  schedule(2.0, &Item::TSoT);
  play(se[32]);
}

void Item::TSoT() {
  TakoSoraT->show();
  schedule(2.5, &Item::TSoTh);
}

void Item::TSoTh() {
  TakoSoraTh->show();
  schedule(3.0, &Item::YukT);
}

void Item::YukT() {
  TakoTaiD->show();
  White->hide();
  TakoOti->show();
  play(se[15]);
}

void Item::PushButtonTakoSumi() {
  TakoSumi->show();
  schedule(1.5, &Item::SuE);
  play(se[33]);
}

void Item::SuE() {
  TakoSumi->hide();
}

// The octopus's ink on the blue eyeball opens the elevator, seen from in front of it at 4 s.
void Item::PushButtonTakoOn() {
  if (!doesHaveTakoS) return;
  i = 0;
  BackEleOp->show();
  EyeD->hide();
  useUp(Stem::Tako);
  doesHaveTakoOn = true;
  TakoOn->show();
  White->show();
  schedule(2.0, &Item::ElF);
  play(se[33]);
  saveFlag(&Item::doesHaveTakoOn);
}

void Item::ElF() {
  DisplayWall1();
  schedule(2.0, &Item::EAku);
}

void Item::EAku() {
  White->hide();
  EleD->show();
  EleOp->show();
  play(se[41]);
}

void Item::PushButtonKumaUp() {
  KumaUp->show();
  White->show();
  schedule(1.0, &Item::KumNa);
  play(se[34]);
}

void Item::KumNa() {
  White->hide();
  KumaE->show();
}

void Item::PushButtonKumaModo() {
  KumaUp->hide();
  KumaE->hide();
}

void Item::PushButtonDriverOn() {
  if (!doesHaveDriverS) return;
  i = 0;
  useUp(Stem::Driver);
  doesHaveDriverOn = true;
  DriverOn->show();
  play(se[36]);
  saveFlag(&Item::doesHaveDriverOn);
}

void Item::PushButtonSuiteki() {
  play(se[40]);
}

void Item::DisplayWall2() {
  panelWalls->setLocalPosition({-1500, -2500, 0});
}

void Item::DisplayWall() {
  panelWalls->setLocalPosition({27000, 0, 0});
}

void Item::DisplayWall1() {
  panelWalls->setLocalPosition({-7500, 5000, 0});
}

}  // namespace sea
