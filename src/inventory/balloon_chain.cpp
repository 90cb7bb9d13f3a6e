#include "inventory/balloon_chain.h"

#include "host/class_builder.h"
#include "host/scene_object.h"
#include "inventory/inventory.h"

namespace sea {

void BalloonChain::bind(PartBuilder<BalloonChain> b) {
#define SEA_BALLOON_OBJECT(name) b.object(#name, &BalloonChain::name);
#include "inventory/balloon_objects.def"
  b.op("PushButtonKuziraTape", &BalloonChain::PushButtonKuziraTape)
      .op("PushButtonKuziKakuF", &BalloonChain::PushButtonKuziKakuF)
      .op("PushButtonKuziraKuu", &BalloonChain::PushButtonKuziraKuu)
      .op("PushButtonKuziGKakuF", &BalloonChain::PushButtonKuziGKakuF)
      .op("PushButtonKuziHOn", &BalloonChain::PushButtonKuziHOn)
      .op("PushButtonKuraIti", &BalloonChain::PushButtonKuraIti)
      .op("PushButtonKuraItiF", &BalloonChain::PushButtonKuraItiF)
      .op("PushButtonKuraSwitch", &BalloonChain::PushButtonKuraSwitch)
      .op("PushButtonDatuOn", &BalloonChain::PushButtonDatuOn);
}

// The gum tape patches the torn balloon: both leave the bar for the patched balloon. Without
// the tape selected the press only shows a notice.
void BalloonChain::PushButtonKuziraTape() {
  if (!inventory.isSelected(Stem::Tape)) {
    inventory.KuziKaku->show();
    return;
  }
  hintLock.lock();
  inventory.useUp(Stem::Tape);
  inventory.useUp(Stem::Kuzi);
  inventory.makeItem(Stem::KuziG);
  save(&Progress::doesHaveKuziG);
}

void BalloonChain::PushButtonKuziKakuF() {
  inventory.KuziKaku->hide();
}

// The pump inflates the patched balloon behind the covers; pump and patched balloon leave the
// bar 3.0 s after the press. The inflated balloon's key is saved at the press, so a game closed
// within those 3.0 s continues with the inflated balloon.
void BalloonChain::PushButtonKuziraKuu() {
  if (!inventory.isSelected(Stem::Kuu)) {
    inventory.KuziGKaku->show();
    return;
  }
  hintLock.lock();
  overlays.Black->show();
  overlays.White->show();
  after(1.1, &BalloonChain::KIre);
  play(Sound::Pump);
  save(&Progress::doesHaveKuziH);
}

void BalloonChain::KIre() {
  after(1.9, &BalloonChain::KOwa);
}

void BalloonChain::KOwa() {
  inventory.useUp(Stem::Kuu);
  inventory.useUp(Stem::KuziG);
  overlays.White->hide();
  overlays.Black->hide();
  inventory.makeItem(Stem::KuziH);
}

void BalloonChain::PushButtonKuziGKakuF() {
  inventory.KuziGKaku->hide();
}

// The inflated balloon carries the hermit crab down from the cloud; the crab moves the log
// and opens the way in the mansion room. The rescue plays for 9.0 s under the covers.
void BalloonChain::PushButtonKuziHOn() {
  if (!inventory.isSelected(Stem::KuziH)) return;
  hintLock.lock();
  MarutaE->show();
  MRoomOp->show();
  inventory.useUp(Stem::KuziH);
  progress.doesHaveKuziHOn = true;
  KuziHOn->show();
  overlays.White->show();
  after(2.0, &BalloonChain::YKu);
  play(Sound::Shimmer);
  save(&Progress::doesHaveKuziHOn);
}

void BalloonChain::YKu() {
  YadoOri->show();
  after(2.0, &BalloonChain::MMaru);
  play(Sound::FloatDown);
}

void BalloonChain::MMaru() {
  MarutaYado->show();
  after(2.0, &BalloonChain::MBl);
  play(Sound::Shimmer);
}

void BalloonChain::MBl() {
  overlays.Black->show();
  after(1.1, &BalloonChain::MKi);
}

void BalloonChain::MKi() {
  KuziHKumo->show();
  YadoKumo->hide();
  after(1.9, &BalloonChain::KuModo);
  play(Sound::Fanfare);
}

void BalloonChain::KuModo() {
  overlays.White->hide();
  overlays.Black->hide();
}

void BalloonChain::PushButtonKuraIti() {
  KuraIti->show();
}

void BalloonChain::PushButtonKuraItiF() {
  KuraIti->hide();
}

// The switch the jellyfish holds moves the jellyfish and makes the jellyfish drawer usable.
// It needs no item and may be pressed again: every press replays the 8.5 s sequence, and none
// locks the hint.
void BalloonChain::PushButtonKuraSwitch() {
  KuraQ->show();
  KuraQF->hide();
  SwitchB->show();
  KuraBE->hide();
  KuraBOn->show();
  overlays.White->show();
  progress.doesHaveSwitch = true;
  after(1.5, &BalloonChain::KuraS);
  play(Sound::SwitchClick);
  save(&Progress::doesHaveSwitch);
}

void BalloonChain::KuraS() {
  KuraSei->show();
  after(2.0, &BalloonChain::KuraMo);
  play(Sound::Shimmer);
}

void BalloonChain::KuraMo() {
  KuraKae->show();
  after(2.0, &BalloonChain::KuraBl);
  play(Sound::Shimmer);
}

void BalloonChain::KuraBl() {
  overlays.Black->show();
  after(1.1, &BalloonChain::SwiMo);
}

void BalloonChain::SwiMo() {
  KuraKae->hide();
  KuraSei->hide();
  after(1.9, &BalloonChain::SwiOwa);
}

void BalloonChain::SwiOwa() {
  overlays.Black->hide();
  overlays.White->hide();
}

// The dart hits the blue balloon, which pops 2 s later; the porcupinefish drawer is usable
// from the hit on.
void BalloonChain::PushButtonDatuOn() {
  if (!inventory.isSelected(Stem::Datu)) return;
  hintLock.lock();
  HariQ->show();
  HariQF->hide();
  inventory.useUp(Stem::Datu);
  progress.doesHaveDatuOn = true;
  DatuOn->show();
  HariHiki->show();
  RightKan->show();
  overlays.White->show();
  after(2.0, &BalloonChain::Pan);
  play(Sound::Swish);
  save(&Progress::doesHaveDatuOn);
}

void BalloonChain::Pan() {
  overlays.White->hide();
  HariOn->show();
  play(Sound::Pop);
}

}  // namespace sea
