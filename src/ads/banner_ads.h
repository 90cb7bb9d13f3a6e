#pragma once

#include <memory>
#include <string>

#include "host/class_builder.h"
#include "host/primary_ads.h"

namespace sea {

// A banner at one edge of the screen. The controller outlives scene loads; the controller a
// later load brings replaces it (one is kept per class), so each edge has one banner.
class BannerController : public SceneController {
 public:
  std::string Android_Banner;
  std::unique_ptr<BannerAd> bannerView;

  void OnActivate() override;
  void Start() override;
  void OnDestroy() override { bannerView.reset(); }

  void Show();
  void Hide();

 protected:
  explicit BannerController(BannerPosition position) : position_(position) {}

  template <class C>
  static ControllerClass describeBanner(const char* name) {
    ClassBuilder<C> b(name);
    b.string("Android_Banner", &C::Android_Banner);
    b.op("Show", &C::Show).op("Hide", &C::Hide);
    return b.build();
  }

 private:
  BannerPosition position_;
};

class AdBannerB final : public BannerController {
 public:
  AdBannerB() : BannerController(BannerPosition::Bottom) {}
  static ControllerClass describe() { return describeBanner<AdBannerB>("AdBannerB"); }
};

class AdBannerU final : public BannerController {
 public:
  AdBannerU() : BannerController(BannerPosition::Top) {}
  static ControllerClass describe() { return describeBanner<AdBannerU>("AdBannerU"); }
};

}  // namespace sea
