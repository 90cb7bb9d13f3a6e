/*
 * Describes Item to the host and starts its scene. describe collects the rows of the areas into
 * one table; Start then hooks up the advertisements, clears the progress flags and shows the
 * title's objects a second later. After that, Update polls for a reward that another thread may
 * have reported.
 */
#include "flow/item.h"
#include "flow/progress_keys.h"
#include "host/class_builder.h"
#include "host/scene_object.h"

namespace sea {

Item::Item() : gameId("sea-escape-game"), myPlacementId("rewardedVideo") {}

ControllerClass Item::describe() {
  ClassBuilder<Item> b("Item");
  bindStartup(b);
  bindProgress(b);
  bindNewGame(b);
  bindToolsChain(b);
  bindEnding(b);
  bindMenu(b);
  bindHints(b);
  bindRewardedAd(b);
  bindHarp(b);
  bindBalloonChain(b);
  bindInventory(b);
  bindStoveChain(b);
  bindShipChain(b);
  bindContinue(b);
  return b.build();
}

void Item::bindStartup(ClassBuilder<Item>& b) {
  // The accessor runs after the loop has ended, so it captures n by value; n = 7 gives the slot
  // se7.
  for (std::size_t n = 0; n < 42; ++n) {
    b.soundAt(n == 0 ? "se" : "se" + std::to_string(n),
              [n](Item& item) -> SoundSlot& { return item.se[n]; });
  }
#define SEA_ITEM_OBJECT(name) b.object(#name, &Item::name);
#include "flow/item_objects.def"
}

void Item::Start() {
  schedule(1.0, &Item::TiOp);
  secondaryAds().addListener(*this);
  secondaryAds().initialize(gameId);
  RequestRewardAd();
  clearFlags();
}

void Item::clearFlags() {
  for (const ProgressKey& k : kProgressKeys)
    this->*k.flag = false;
}

void Item::TiOp() {
  Brenmoor->show();
  Sollivane->show();
  StaIma->show();
  ConIma->show();
}

void Item::Update() {
  // exchange() consumes the reward exactly once, however often it was reported.
  if (isRewarded.exchange(false)) ShowRewardResult();
}

}  // namespace sea
