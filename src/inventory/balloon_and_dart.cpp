#include "flow/item.h"
#include "host/class_builder.h"
#include "host/scene_object.h"

namespace sea {

void Item::bindBalloonChain(ClassBuilder<Item>& b) {
  b.op("PushButtonKuziraTape", &Item::PushButtonKuziraTape)
      .op("PushButtonKuziKakuF", &Item::PushButtonKuziKakuF)
      .op("PushButtonKuziraKuu", &Item::PushButtonKuziraKuu)
      .op("PushButtonKuziGKakuF", &Item::PushButtonKuziGKakuF)
      .op("PushButtonKuziHOn", &Item::PushButtonKuziHOn)
      .op("PushButtonKuraIti", &Item::PushButtonKuraIti)
      .op("PushButtonKuraItiF", &Item::PushButtonKuraItiF)
      .op("PushButtonKuraSwitch", &Item::PushButtonKuraSwitch)
      .op("PushButtonDatuOn", &Item::PushButtonDatuOn);
}

// The gum tape patches the torn balloon: both leave the bar for the patched balloon. Without
// the tape selected the press only shows a notice.
void Item::PushButtonKuziraTape() {
  if (!doesHaveTapeS) {
    KuziKaku->show();
    return;
  }
  i = 0;
  useUp(Stem::Tape);
  useUp(Stem::Kuzi);
  makeItem(Stem::KuziG);
  saveFlag(&Item::doesHaveKuziG);
}

void Item::PushButtonKuziKakuF() {
  KuziKaku->hide();
}

// The pump inflates the patched balloon behind the covers; pump and patched balloon leave the
// bar 3.0 s after the press. The inflated balloon's key is saved at the press, so a game closed
// within those 3.0 s continues with the inflated balloon.
void Item::PushButtonKuziraKuu() {
  if (!doesHaveKuuS) {
    KuziGKaku->show();
    return;
  }
  i = 0;
  Black->show();
  White->show();
  schedule(1.1, &Item::KIre);
  play(se[16]);
  saveFlag(&Item::doesHaveKuziH);
}

void Item::KIre() {
  schedule(1.9, &Item::KOwa);
}

void Item::KOwa() {
  useUp(Stem::Kuu);
  useUp(Stem::KuziG);
  White->hide();
  Black->hide();
  makeItem(Stem::KuziH);
}

void Item::PushButtonKuziGKakuF() {
  KuziGKaku->hide();
}

// The inflated balloon carries the hermit crab down from the cloud; the crab moves the log
// and opens the way in the mansion room. The rescue plays for 9.0 s under the covers.
void Item::PushButtonKuziHOn() {
  if (!doesHaveKuziHS) return;
  i = 0;
  MarutaE->show();
  MRoomOp->show();
  useUp(Stem::KuziH);
  doesHaveKuziHOn = true;
  KuziHOn->show();
  White->show();
  schedule(2.0, &Item::YKu);
  play(se[17]);
  saveFlag(&Item::doesHaveKuziHOn);
}

void Item::YKu() {
  YadoOri->show();
  schedule(2.0, &Item::MMaru);
  play(se[18]);
}

void Item::MMaru() {
  MarutaYado->show();
  schedule(2.0, &Item::MBl);
  play(se[17]);
}

void Item::MBl() {
  Black->show();
  schedule(1.1, &Item::MKi);
}

void Item::MKi() {
  KuziHKumo->show();
  schedule(1.9, &Item::KuModo);
  play(se[19]);
}

void Item::KuModo() {
  White->hide();
  Black->hide();
}

void Item::PushButtonKuraIti() {
  KuraIti->show();
}

void Item::PushButtonKuraItiF() {
  KuraIti->hide();
}

// The switch the jellyfish holds moves the jellyfish and makes the jellyfish drawer usable.
// It needs no item and may be pressed again: every press replays the 8.5 s sequence, and none
// locks the hint.
void Item::PushButtonKuraSwitch() {
  KuraQ->show();
  KuraQF->hide();
  SwitchB->show();
  KuraBE->hide();
  KuraBOn->show();
  White->show();
  doesHaveSwitch = true;
  schedule(1.5, &Item::KuraS);
  play(se[20]);
  saveFlag(&Item::doesHaveSwitch);
}

void Item::KuraS() {
  KuraSei->show();
  schedule(2.0, &Item::KuraMo);
  play(se[17]);
}

void Item::KuraMo() {
  KuraKae->show();
  schedule(2.0, &Item::KuraBl);
  play(se[17]);
}

void Item::KuraBl() {
  Black->show();
  schedule(1.1, &Item::SwiMo);
}

void Item::SwiMo() {
  KuraKae->hide();
  KuraSei->hide();
  schedule(1.9, &Item::SwiOwa);
}

void Item::SwiOwa() {
  Black->hide();
  White->hide();
}

// The dart hits the blue balloon, which pops 2 s later; the porcupinefish drawer is usable
// from the hit on.
void Item::PushButtonDatuOn() {
  if (!doesHaveDatuS) return;
  i = 0;
  HariQ->show();
  HariQF->hide();
  useUp(Stem::Datu);
  doesHaveDatuOn = true;
  DatuOn->show();
  HariHiki->show();
  RightKan->show();
  White->show();
  schedule(2.0, &Item::Pan);
  play(se[21]);
  saveFlag(&Item::doesHaveDatuOn);
}

void Item::Pan() {
  White->hide();
  HariOn->show();
  play(se[22]);
}

}  // namespace sea
