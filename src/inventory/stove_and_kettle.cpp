#include "flow/item.h"
#include "host/class_builder.h"
#include "host/scene_object.h"

namespace sea {

void Item::bindStoveChain(ClassBuilder<Item>& b) {
  b.op("PushButtonTapeOp", &Item::PushButtonTapeOp)
      .op("PushButtonStoOp", &Item::PushButtonStoOp)
      .op("PushButtonKyuOp", &Item::PushButtonKyuOp)
      .op("PushButtonMakiOn", &Item::PushButtonMakiOn)
      .op("PushButtonMatchOn", &Item::PushButtonMatchOn)
      .op("PushButtonNabeKan", &Item::PushButtonNabeKan)
      .op("PushButtonHungry", &Item::PushButtonHungry)
      .op("PushButtonNabeKOn", &Item::PushButtonNabeKOn)
      .op("PushButtonYakanOn", &Item::PushButtonYakanOn)
      .op("PushButtonYakanWOn", &Item::PushButtonYakanWOn)
      .op("PushButtonYakanYOn", &Item::PushButtonYakanYOn);
}

void Item::PushButtonTapeOp() {
  TapeOp->show();
  play(se[4]);
}

void Item::PushButtonStoOp() {
  StoOp->show();
  play(se[6]);
}

void Item::PushButtonKyuOp() {
  KyuOp->show();
  play(se[11]);
}

void Item::PushButtonMakiOn() {
  if (!doesHaveMakiS) return;
  i = 0;
  useUp(Stem::Maki);
  doesHaveMakiOn = true;
  MakiOn->show();
  MakiOnFront->show();
  play(se[7]);
  saveFlag(&Item::doesHaveMakiOn);
}

// The matches light the fire and stay selected for their later use.
void Item::PushButtonMatchOn() {
  if (!doesHaveMatchS) return;
  i = 0;
  StobUpB->show();
  doesHaveMatchOn = true;
  MatchOn->show();
  MatchOnFront->show();
  MatchStob->show();
  play(se[8]);
  saveFlag(&Item::doesHaveMatchOn);
}

// The nippers cut the wire: both the nippers and the tied pot leave the bar for the chanko pot.
void Item::PushButtonNabeKan() {
  if (!doesHaveNipaS) return;
  i = 0;
  useUp(Stem::Nipa);
  useUp(Stem::Nabe);
  NabeKI->show();
  NabeKDis->show();
  doesHaveNabeK = true;
  play(se[0]);
  saveFlag(&Item::doesHaveNabeK);
}

void Item::PushButtonHungry() {
  HungryS->show();
  schedule(1.0, &Item::HunO);
}

void Item::HunO() {
  HungryS->hide();
}

void Item::PushButtonNabeKOn() {
  if (!doesHaveNabeKS) return;
  i = 0;
  useUp(Stem::NabeK);
  doesHaveNabeKOn = true;
  NabeOn->show();
  NabeFront->show();
  White->show();
  schedule(2.0, &Item::NabeWa);
  play(se[9]);
  saveFlag(&Item::doesHaveNabeKOn);
}

void Item::NabeWa() {
  WaterOn->show();
  White->hide();
}

void Item::PushButtonYakanOn() {
  if (!doesHaveYakanS) return;
  i = 0;
  YakanWI->show();
  YakanWDis->show();
  doesHaveYakanW = true;
  useUp(Stem::Yakan);
  doesHaveYakanOn = true;
  play(se[0]);
  saveFlag(&Item::doesHaveYakanOn);
}

// The kettle boils on the stove behind a white cover and a dark cut; the hot kettle enters the
// bar 5 s after the press.
void Item::PushButtonYakanWOn() {
  if (!doesHaveYakanWS) return;
  i = 0;
  YakanWOn->show();
  useUp(Stem::YakanW);
  doesHaveYakanWOn = true;
  White->show();
  schedule(2.0, &Item::YakaBOp);
  play(se[10]);
  saveFlag(&Item::doesHaveYakanWOn);
}

void Item::YakaBOp() {
  Black->show();
  schedule(1.1, &Item::YYE);
}

void Item::YYE() {
  YakanE->show();
  YakanWOn->hide();
  schedule(1.9, &Item::YBEm);
}

void Item::YBEm() {
  White->hide();
  Black->hide();
  makeItem(Stem::YakanY);
}

// Hot water into the teapot: the tea-stalk puzzle becomes usable while the tea is made.
void Item::PushButtonYakanYOn() {
  if (!doesHaveYakanYS) return;
  i = 0;
  TyaQ->show();
  TyaQF->hide();
  OtyaKan->show();
  YakanYOn->show();
  useUp(Stem::YakanY);
  doesHaveYakanYOn = true;
  White->show();
  schedule(2.0, &Item::OHa);
  play(se[12]);
  saveFlag(&Item::doesHaveYakanYOn);
}

void Item::OHa() {
  OtyaOn->show();
  schedule(2.0, &Item::TQO);
  play(se[12]);
}

void Item::TQO() {
  OtyaQOp->show();
  White->hide();
}

}  // namespace sea
