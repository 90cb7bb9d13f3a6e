/*
 * Takes the player from the title through the opening into play as a chain of steps, which show or
 * hide objects and then schedule their successor. The chain pauses at KaiB: the conversation goes
 * on only through button operations, and PushButtonKaiwaWhite starts the second half, which ends
 * at Hazima.
 */
#include "flow/item.h"
#include "host/class_builder.h"
#include "host/scene_object.h"

namespace sea {

void Item::bindNewGame(ClassBuilder<Item>& b) {
  b.op("PushButtonGStartS", &Item::PushButtonGStartS)
      .op("PushButtonGStart", &Item::PushButtonGStart)
      .op("PushButtonSaisyoF", &Item::PushButtonSaisyoF)
      .op("PushButtonKaiwaT", &Item::PushButtonKaiwaT)
      .op("PushButtonKaiwaTh", &Item::PushButtonKaiwaTh)
      .op("PushButtonKaiwaF", &Item::PushButtonKaiwaF)
      .op("PushButtonKaiwaWhite", &Item::PushButtonKaiwaWhite)
      .op("PushButtonSBack", &Item::PushButtonSBack);
}

// The first new game on a device asks nothing, yet a game continued from an empty store may
// have saved progress meanwhile: the reset erases it, so that every new game starts empty.
void Item::PushButtonGStartS() {
  if (doesHaveSaisyo) {
    Saisyo->show();
    return;
  }
  WhiteOp->show();
  schedule(1.4, &Item::Sta);
  PushButtonSaku();
  saveFlag(&Item::doesHaveSaisyo);
}

void Item::PushButtonGStart() {
  WhiteOp->show();
  Saisyo->hide();
  schedule(1.4, &Item::Sta);
}

void Item::PushButtonSaisyoF() {
  Saisyo->hide();
}

void Item::PushButtonKaiwaT() {
  OBoxOp->show();
  KaiwaO->hide();
  KaiwaT->show();
  play(se[6]);
}

void Item::PushButtonKaiwaTh() {
  KaiwaT->hide();
  KaiwaTh->show();
  play(se[9]);
}

void Item::PushButtonKaiwaF() {
  KaiwaTh->hide();
  KaiwaF->show();
  play(se[9]);
}

void Item::PushButtonKaiwaWhite() {
  KaiBlack->hide();
  WhiteOp->show();
  schedule(1.4, &Item::KNemu);
}

void Item::PushButtonSBack() {
  White->show();
  schedule(1.5, &Item::TitB);
}

// Runs 1.4 s after the press, with WhiteOp already shown, and swaps the title for the opening. Ara
// hides WhiteOp at 1.4 + 2.6 = 4.0 s and KaiB starts the conversation at 5.0 s.
void Item::Sta() {
  Title->hide();
  SOpning->show();
  schedule(2.6, &Item::Ara);
}

void Item::Ara() {
  InterstiAd->show();
  WhiteOp->hide();
  schedule(1.0, &Item::KaiB);
}

void Item::KaiB() {
  KaiBlack->show();
  KaiwaO->show();
}

void Item::KNemu() {
  KuziraHazi->show();
  schedule(2.6, &Item::Sui);
}

void Item::Sui() {
  WhiteOp->hide();
  schedule(3.0, &Item::FHa);
  play(se[35]);
}

void Item::FHa() {
  FrontHazi->show();
  schedule(2.0, &Item::Hazima);
}

void Item::Hazima() {
  AdBanner->show();
  SOpning->hide();
}

void Item::TitB() {
  loadScene("Sea");
}

}  // namespace sea
