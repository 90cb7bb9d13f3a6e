#include "ads/banner_ads.h"

namespace sea {

void BannerController::OnActivate() {
  keepAcrossLoads();
  bannerView = primaryAds().createBanner(Android_Banner, position_);
  bannerView->load();
}

void BannerController::Start() {
  bannerView->show();
}

// The scene may call these before the controller's object is first shown: there is no banner
// yet then.
void BannerController::Show() {
  if (bannerView) bannerView->show();
  log().info("Show");
}

void BannerController::Hide() {
  if (bannerView) bannerView->hide();
  log().info("Hide");
}

}  // namespace sea
