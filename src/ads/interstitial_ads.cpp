#include "ads/interstitial_ads.h"

#include "host/class_builder.h"
#include "host/event_hook.h"

namespace sea {

void InterstitialController::createAndLoad() {
  interstitial = primaryAds().createInterstitial(interstitialAdUnitId);
  InterstitialHandlers h;
  h.loaded = [this] { HandleOnAdLoaded(); };
  h.failedToLoad = [this] { HandleOnAdFailedToLoad(); };
  h.opening = [this] { HandleOnAdOpened(); };
  h.closed = [this] { HandleOnAdClosed(); };
  interstitial->subscribe(std::move(h));
  interstitial->load();
}

void InterstitialController::HandleOnAdLoaded() {
  log().info("HandleAdLoaded event received");
}

// A failed load is not retried: only a close requests the next interstitial.
void InterstitialController::HandleOnAdFailedToLoad() {}

void InterstitialController::HandleOnAdOpened() {
  log().info("HandleAdOpened event received");
  if (OnOpeningAd) OnOpeningAd->fire();
}

void InterstitialController::HandleOnAdClosed() {
  interstitial->destroy();
  log().info("HandleAdClosed event received");
  if (OnClosedAd) OnClosedAd->fire();
  RequestInterstitial();
}

ControllerClass AdsInterstial::describe() {
  ClassBuilder<AdsInterstial> b("AdsInterstial");
  bindShared(b);
  b.string("gameId", &AdsInterstial::gameId);
  b.op("ShowInterstitialAd", &AdsInterstial::ShowInterstitialAd);
  return b.build();
}

void AdsInterstial::RequestInterstitial() {
  secondaryAds().initialize(gameId);
  createAndLoad();
}

void AdsInterstial::ShowInterstitialAd() {
  if (loaded()) {
    interstitial->show();
  } else if (secondaryAds().isReady()) {
    secondaryAds().show();
  }
}

// Going into the background does nothing; coming back shows a loaded interstitial.
void AdsInterstial::OnPause(bool paused) {
  if (!paused && loaded()) interstitial->show();
}

ControllerClass AdsInterstialM::describe() {
  ClassBuilder<AdsInterstialM> b("AdsInterstialM");
  bindShared(b);
  b.integer("c", &AdsInterstialM::c);
  b.op("ShowInterstitialAd", &AdsInterstialM::ShowInterstitialAd)
      .op("ShowInterstitialAdCon", &AdsInterstialM::ShowInterstitialAdCon);
  return b.build();
}

void AdsInterstialM::Start() {
  c = 0;
  RequestInterstitial();
}

void AdsInterstialM::RequestInterstitial() {
  createAndLoad();
}

// The third request shows one if it is loaded; one that finds none keeps the count, so every
// later request tries again until one is shown.
void AdsInterstialM::ShowInterstitialAd() {
  if (c != 2) {
    ++c;
    return;
  }
  if (!loaded()) return;
  c = 0;
  interstitial->show();
  log().info("OK");
}

void AdsInterstialM::ShowInterstitialAdCon() {
  if (loaded()) interstitial->show();
}

}  // namespace sea
