#include "flow/item.h"
#include "flow/progress_keys.h"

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
  for (std::size_t n = 0; n < 42; ++n) {
    b.soundAt(n == 0 ? "se" : "se" + std::to_string(n),
              [n](Item& item) -> SoundSlot& { return item.se[n]; });
  }
  b.object("panelWalls", &Item::panelWalls);
  b.object("White", &Item::White).object("Black", &Item::Black);
  b.object("MenuG", &Item::MenuG)
      .object("HomeB", &Item::HomeB)
      .object("SoundB", &Item::SoundB)
      .object("HintA", &Item::HintA)
      .object("Hint", &Item::Hint)
      .object("AnwserB", &Item::AnwserB)
      .object("InterstiAd", &Item::InterstiAd)
      .object("AdBanner", &Item::AdBanner);
  b.object("EndG", &Item::EndG)
      .object("EOne", &Item::EOne)
      .object("ETwo", &Item::ETwo)
      .object("EThree", &Item::EThree)
      .object("EFour", &Item::EFour)
      .object("EFive", &Item::EFive)
      .object("ESix", &Item::ESix)
      .object("ESeven", &Item::ESeven)
      .object("EEight", &Item::EEight)
      .object("Succe", &Item::Succe)
      .object("Congra", &Item::Congra)
      .object("BackG", &Item::BackG)
      .object("ReviewG", &Item::ReviewG)
      .object("OpBGM", &Item::OpBGM)
      .object("EndBGM", &Item::EndBGM);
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
