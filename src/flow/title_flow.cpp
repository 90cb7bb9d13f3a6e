#include "flow/title_flow.h"

#include "flow/cleared_mark.h"
#include "flow/progress_keys.h"
#include "host/class_builder.h"
#include "host/scene_object.h"

namespace sea {

void TitleFlow::bind(PartBuilder<TitleFlow> b) {
#define SEA_TITLE_OBJECT(name) b.object(#name, &TitleFlow::name);
#include "flow/title_objects.def"
  b.op("PushButtonGStartS", &TitleFlow::PushButtonGStartS)
      .op("PushButtonGStart", &TitleFlow::PushButtonGStart)
      .op("PushButtonSaisyoF", &TitleFlow::PushButtonSaisyoF)
      .op("PushButtonKaiwaT", &TitleFlow::PushButtonKaiwaT)
      .op("PushButtonKaiwaTh", &TitleFlow::PushButtonKaiwaTh)
      .op("PushButtonKaiwaF", &TitleFlow::PushButtonKaiwaF)
      .op("PushButtonKaiwaWhite", &TitleFlow::PushButtonKaiwaWhite)
      .op("PushButtonSBack", &TitleFlow::PushButtonSBack);
}

void TitleFlow::start() {
  after(1.0, &TitleFlow::TiOp);
}

void TitleFlow::TiOp() {
  Brenmoor->show();
  Sollivane->show();
  StaIma->show();
  ConIma->show();
  if (hasClearedTheGame(host.saveStore())) ClearMark->show();
}

// The first new game on a device asks nothing, yet a game continued from an empty store may
// have saved progress meanwhile: the reset erases it, so that every new game starts empty.
void TitleFlow::PushButtonGStartS() {
  if (progress.doesHaveSaisyo) {
    Saisyo->show();
    return;
  }
  overlays.WhiteOp->show();
  after(1.4, &TitleFlow::Sta);
  eraseSavedGame(host.saveStore());
  save(&Progress::doesHaveSaisyo);
}

void TitleFlow::PushButtonGStart() {
  overlays.WhiteOp->show();
  Saisyo->hide();
  after(1.4, &TitleFlow::Sta);
}

void TitleFlow::PushButtonSaisyoF() {
  Saisyo->hide();
}

void TitleFlow::PushButtonKaiwaT() {
  OBoxOp->show();
  KaiwaO->hide();
  KaiwaT->show();
  play(Sound::Tap);
}

void TitleFlow::PushButtonKaiwaTh() {
  KaiwaT->hide();
  KaiwaTh->show();
  play(Sound::Talk);
}

void TitleFlow::PushButtonKaiwaF() {
  KaiwaTh->hide();
  KaiwaF->show();
  play(Sound::Talk);
}

void TitleFlow::PushButtonKaiwaWhite() {
  KaiBlack->hide();
  overlays.WhiteOp->show();
  after(1.4, &TitleFlow::KNemu);
}

void TitleFlow::PushButtonSBack() {
  overlays.White->show();
  after(1.5, &TitleFlow::TitB);
}

void TitleFlow::Sta() {
  Title->hide();
  SOpning->show();
  after(2.6, &TitleFlow::Ara);
}

void TitleFlow::Ara() {
  overlays.InterstiAd->show();
  overlays.WhiteOp->hide();
  after(1.0, &TitleFlow::KaiB);
}

void TitleFlow::KaiB() {
  KaiBlack->show();
  KaiwaO->show();
}

void TitleFlow::KNemu() {
  KuziraHazi->show();
  after(2.6, &TitleFlow::Sui);
}

void TitleFlow::Sui() {
  overlays.WhiteOp->hide();
  after(3.0, &TitleFlow::FHa);
  play(Sound::Waves);
}

void TitleFlow::FHa() {
  FrontHazi->show();
  after(2.0, &TitleFlow::Hazima);
}

void TitleFlow::Hazima() {
  overlays.AdBanner->show();
  SOpning->hide();
}

void TitleFlow::TitB() {
  host.loadSceneNamed("Sea");
}

// Nothing to rebuild: the player is in a new game, which opens with the harbour and the talk,
// and which later new-game choices ask before replacing.
void TitleFlow::continueWithNothingSaved() {
  overlays.WhiteOp->show();
  after(1.4, &TitleFlow::Sta);
  if (!progress.doesHaveSaisyo) save(&Progress::doesHaveSaisyo);
}

// A restore of the continue covers the screen and hands over to play 4 s later.
void TitleFlow::continueToPlay() {
  overlays.WhiteOp->show();
  after(1.4, &TitleFlow::Con);
}

void TitleFlow::Con() {
  Title->hide();
  after(2.6, &TitleFlow::ConH);
}

void TitleFlow::ConH() {
  overlays.InterstiAd->show();
  overlays.AdBanner->show();
  overlays.WhiteOp->hide();
}

}  // namespace sea
