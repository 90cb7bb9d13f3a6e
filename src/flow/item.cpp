/*
 * Builds the controller's parts, publishes their fields and operations under one class, and
 * answers the services the parts request through PartHost by passing them to the controller's
 * inherited ones. Progress flags live in memory and are cleared at Start(); each saved key gets a
 * Load operation that copies it from the store, and saveFlag() writes in the other direction.
 * Start() and OnDestroy() start and stop the rewarded ad, whose reward Update() hands over.
 */
#include "flow/item.h"

#include <string>

#include "flow/progress_keys.h"
#include "host/class_builder.h"
#include "host/save_store.h"

namespace sea {

// Members are made in the order the header declares them, whatever the order here. context_ needs
// progress, hintLock and overlays, hints needs menu, and the chains and ending need inventory, so
// each must stay declared before its users.
Item::Item()
    : context_{*this, progress, hintLock, overlays},
      title(context_),
      menu(context_),
      hints(context_, menu.MenuG),
      rewardedAd(context_, hints),
      inventory(context_),
      stove(context_, inventory),
      ship(context_, inventory),
      balloon(context_, inventory),
      tools(context_, inventory),
      ending(context_, inventory) {}

ControllerClass Item::describe() {
  ClassBuilder<Item> b("Item");
  bindShared(b);
  bindProgress(b);
  TitleFlow::bind(b.part(&Item::title));
  ToolsChain::bind(b.part(&Item::tools));
  Ending::bind(b.part(&Item::ending));
  Menu::bind(b.part(&Item::menu));
  Hints::bind(b.part(&Item::hints));
  RewardedHintAd::bind(b.part(&Item::rewardedAd));
  BalloonChain::bind(b.part(&Item::balloon));
  Inventory::bind(b.part(&Item::inventory));
  StoveChain::bind(b.part(&Item::stove));
  ShipChain::bind(b.part(&Item::ship));
  SolvedPuzzles::bind(b.part(&Item::solvedPuzzles));
  bindContinue(b);
  return b.build();
}

// What the parts share: the sound slots (bound by their slot names), the overlays and the hint
// lock.
void Item::bindShared(ClassBuilder<Item>& b) {
  PartBuilder<Sounds> sound = b.part(&Item::sounds);
#define SEA_SOUND(slot, name) \
  sound.soundAt(#slot, [](Sounds& s) -> SoundSlot& { return s[Sound::name]; });
#include "parts/sounds.def"
  b.part(&Item::overlays)
      .object("White", &Overlays::White)
      .object("WhiteOp", &Overlays::WhiteOp)
      .object("Black", &Overlays::Black)
      .object("InterstiAd", &Overlays::InterstiAd)
      .object("AdBanner", &Overlays::AdBanner);
  b.part(&Item::hintLock).integer("i", &HintLock::unlocked);
}

void Item::bindProgress(ClassBuilder<Item>& b) {
  PartBuilder<Progress> flags = b.part(&Item::progress);
  // doesHaveTape, for instance, becomes a boolean of that name and gets the operation LoadTape.
  for (const ProgressKey& k : kProgressKeys) {
    flags.boolean(std::string(k.key), k.flag);
    // Copies a present key back into its flag; an absent key leaves the flag as it is.
    b.opAt(loadOperationName(k.key), [key = std::string(k.key), flag = k.flag](Item& item) {
      if (item.store().exists(key)) item.progress.*flag = item.store().load(key);
    });
  }
  // Derived flags have no stored key, so they get no Load operation.
  for (const DerivedFlag& f : kDerivedFlags)
    flags.boolean(std::string(f.name), f.flag);
}

void Item::Start() {
  title.start();
  rewardedAd.start();
  clearFlags();
}

// Resets memory only: the store keeps its keys, and derived flags are not touched.
void Item::clearFlags() {
  for (const ProgressKey& k : kProgressKeys)
    progress.*k.flag = false;
}

void Item::Update() {
  rewardedAd.handOverReward();
}

void Item::OnDestroy() {
  rewardedAd.stop();
}

void Item::playSound(Sound sound) {
  play(sounds[sound]);
}

void Item::scheduleStep(double delaySeconds, std::function<void()> step) {
  schedule(delaySeconds, std::move(step));
}

// Throws std::logic_error, through progressKey(), for a flag without a key; nothing is stored
// then.
void Item::saveFlag(bool Progress::*flag) {
  store().save(std::string(progressKey(flag)), true);
}

void Item::loadSceneNamed(const std::string& name) {
  loadScene(name);
}

SaveStore& Item::saveStore() {
  return store();
}

Log& Item::hostLog() {
  return log();
}

PrimaryAdNetwork& Item::primaryNetwork() {
  return primaryAds();
}

SecondaryAdNetwork& Item::secondaryNetwork() {
  return secondaryAds();
}

}  // namespace sea
