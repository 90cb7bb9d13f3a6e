#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "host/class_builder.h"
#include "host/primary_ads.h"

namespace sea {

// What both interstitial controllers share: the current interstitial, its four handlers and
// the two hooks the scene attaches to its opening and its close.
class InterstitialController : public SceneController {
 public:
  EventHook* OnOpeningAd = nullptr;
  EventHook* OnClosedAd = nullptr;
  std::string interstitialAdUnitId = "sea-escape-interstitial";
  std::unique_ptr<InterstitialAd> interstitial;

  void HandleOnAdLoaded();
  void HandleOnAdFailedToLoad();
  void HandleOnAdOpened();
  void HandleOnAdClosed();

  virtual void RequestInterstitial() = 0;

 protected:
  // Creates the next interstitial in place of the current one, subscribes and loads it.
  void createAndLoad();
  bool loaded() const { return interstitial && interstitial->isLoaded(); }

  template <class C>
  static void bindShared(ClassBuilder<C>& b) {
    b.hook("OnOpeningAd", &C::OnOpeningAd)
        .hook("OnClosedAd", &C::OnClosedAd)
        .string("interstitialAdUnitId", &C::interstitialAdUnitId);
    b.op("RequestInterstitial", &C::RequestInterstitial);
  }
};

// Shows an interstitial where the scene asks, falling back to the secondary network's default
// video, and shows a loaded one when the app comes back from the background.
class AdsInterstial final : public InterstitialController {
 public:
  AdsInterstial() : gameId("sea-escape-game") {}
  static ControllerClass describe();

  void Start() override { RequestInterstitial(); }
  void OnPause(bool paused) override;

  void ShowInterstitialAd();
  void RequestInterstitial() override;

  std::string gameId;
};

// Shows an interstitial on every third request only.
class AdsInterstialM final : public InterstitialController {
 public:
  static ControllerClass describe();

  void Start() override;

  void ShowInterstitialAd();
  void ShowInterstitialAdCon();
  void RequestInterstitial() override;

  // Show requests since the last interstitial shown.
  std::int32_t c = 0;
};

}  // namespace sea
