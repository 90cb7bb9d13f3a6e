/*
 * Turns button presses at the stove into item use, pictures, sounds and saved progress. A handler
 * that needs an item first checks that it is selected and otherwise returns with nothing changed;
 * no handler reads a progress flag as a condition. After the check it locks the hint, updates the
 * item bar and the flags, shows the new pictures, and saves one flag as its last call. Longer
 * scenes continue through private steps, each scheduled by the one before, and the last step takes
 * the covers away.
 */
#include "inventory/stove_chain.h"

#include "host/class_builder.h"
#include "host/scene_object.h"
#include "inventory/inventory.h"

namespace sea {

// The object list is expanded here to bind each pointer under its field name, and in the class to
// declare it, so one entry in the list does both.
void StoveChain::bind(PartBuilder<StoveChain> b) {
#define SEA_STOVE_OBJECT(name) b.object(#name, &StoveChain::name);
#include "inventory/stove_objects.def"
  b.op("PushButtonTapeOp", &StoveChain::PushButtonTapeOp)
      .op("PushButtonStoOp", &StoveChain::PushButtonStoOp)
      .op("PushButtonKyuOp", &StoveChain::PushButtonKyuOp)
      .op("PushButtonMakiOn", &StoveChain::PushButtonMakiOn)
      .op("PushButtonMatchOn", &StoveChain::PushButtonMatchOn)
      .op("PushButtonNabeKan", &StoveChain::PushButtonNabeKan)
      .op("PushButtonHungry", &StoveChain::PushButtonHungry)
      .op("PushButtonNabeKOn", &StoveChain::PushButtonNabeKOn)
      .op("PushButtonYakanOn", &StoveChain::PushButtonYakanOn)
      .op("PushButtonYakanWOn", &StoveChain::PushButtonYakanWOn)
      .op("PushButtonYakanYOn", &StoveChain::PushButtonYakanYOn);
}

void StoveChain::PushButtonTapeOp() {
  TapeOp->show();
  play(Sound::DrawerOpen);
}

void StoveChain::PushButtonStoOp() {
  StoOp->show();
  play(Sound::Tap);
}

void StoveChain::PushButtonKyuOp() {
  KyuOp->show();
  play(Sound::Shuffle);
}

void StoveChain::PushButtonMakiOn() {
  if (!inventory.isSelected(Stem::Maki)) return;
  hintLock.lock();
  inventory.useUp(Stem::Maki);
  progress.doesHaveMakiOn = true;
  MakiOn->show();
  MakiOnFront->show();
  play(Sound::LogsIn);
  save(&Progress::doesHaveMakiOn);
}

// The matches light the fire and stay selected for their later use.
void StoveChain::PushButtonMatchOn() {
  // Matches are not used up here because ToolsChain::PushButtonMatchFireOn needs the same item
  // selected.
  if (!inventory.isSelected(Stem::Match)) return;
  hintLock.lock();
  StobUpB->show();
  progress.doesHaveMatchOn = true;
  MatchOn->show();
  MatchOnFront->show();
  MatchStob->show();
  play(Sound::Ignite);
  save(&Progress::doesHaveMatchOn);
}

// The nippers cut the wire: both the nippers and the tied pot leave the bar for the chanko pot.
void StoveChain::PushButtonNabeKan() {
  // Only the nippers have to be selected; the tied pot is used up along with them.
  if (!inventory.isSelected(Stem::Nipa)) return;
  hintLock.lock();
  inventory.useUp(Stem::Nipa);
  inventory.useUp(Stem::Nabe);
  inventory.NabeKI->show();
  inventory.NabeKDis->show();
  progress.doesHaveNabeK = true;
  play(Sound::Take);
  save(&Progress::doesHaveNabeK);
}

// A passing reaction: it needs no item, leaves the hint lock alone and saves nothing.
void StoveChain::PushButtonHungry() {
  HungryS->show();
  after(1.0, &StoveChain::HunO);
}

void StoveChain::HunO() {
  HungryS->hide();
}

void StoveChain::PushButtonNabeKOn() {
  if (!inventory.isSelected(Stem::NabeK)) return;
  hintLock.lock();
  inventory.useUp(Stem::NabeK);
  progress.doesHaveNabeKOn = true;
  NabeOn->show();
  NabeFront->show();
  // The cover stays up until NabeWa removes it 2 s later, while the flag is already saved at the
  // press.
  overlays.White->show();
  after(2.0, &StoveChain::NabeWa);
  play(Sound::Talk);
  save(&Progress::doesHaveNabeKOn);
}

void StoveChain::NabeWa() {
  WaterOn->show();
  overlays.White->hide();
}

void StoveChain::PushButtonYakanOn() {
  if (!inventory.isSelected(Stem::Yakan)) return;
  hintLock.lock();
  inventory.YakanWI->show();
  inventory.YakanWDis->show();
  progress.doesHaveYakanW = true;
  inventory.useUp(Stem::Yakan);
  progress.doesHaveYakanOn = true;
  play(Sound::Take);
  // Of the two flags set here, only this one is saved; doesHaveYakanW changes just in the shared
  // record.
  save(&Progress::doesHaveYakanOn);
}

// The kettle boils on the stove behind a white cover and a dark cut; the hot kettle enters the
// bar 5 s after the press.
void StoveChain::PushButtonYakanWOn() {
  if (!inventory.isSelected(Stem::YakanW)) return;
  hintLock.lock();
  YakanWOn->show();
  StobUpT->hide();
  inventory.useUp(Stem::YakanW);
  progress.doesHaveYakanWOn = true;
  overlays.White->show();
  // First of three delays: 2.0 + 1.1 + 1.9 = 5.0 s until YBEm.
  after(2.0, &StoveChain::YakaBOp);
  play(Sound::KettleSet);
  save(&Progress::doesHaveYakanWOn);
}

void StoveChain::YakaBOp() {
  overlays.Black->show();
  after(1.1, &StoveChain::YYE);
}

// The kettle pictures are swapped while both covers are still up.
void StoveChain::YYE() {
  YakanE->show();
  YakanWOn->hide();
  after(1.9, &StoveChain::YBEm);
}

void StoveChain::YBEm() {
  overlays.White->hide();
  overlays.Black->hide();
  // PushButtonYakanYOn needs this item selected, so pouring can't start before this step has run.
  inventory.makeItem(Stem::YakanY);
}

// Hot water into the teapot: the tea-stalk puzzle becomes usable while the tea is made.
void StoveChain::PushButtonYakanYOn() {
  if (!inventory.isSelected(Stem::YakanY)) return;
  hintLock.lock();
  TyaQ->show();
  TyaQF->hide();
  OtyaKan->show();
  YakanYOn->show();
  inventory.useUp(Stem::YakanY);
  progress.doesHaveYakanYOn = true;
  overlays.White->show();
  after(2.0, &StoveChain::OHa);
  play(Sound::Pour);
  save(&Progress::doesHaveYakanYOn);
}

// White is left showing here; TQO hides it 4 s after the press, once OtyaQOp is shown.
void StoveChain::OHa() {
  OtyaOn->show();
  after(2.0, &StoveChain::TQO);
  play(Sound::Pour);
}

void StoveChain::TQO() {
  OtyaQOp->show();
  overlays.White->hide();
}

}  // namespace sea
