/*
 * Collects the description of each controller class a scene may place, which is what a
 * ControllerRegistry is built from. Each class listed here supplies its own entry through
 * describe(); the puzzles' entries come ready made from puzzleTypes().
 */
#include "app/controller_types.h"

#include "ads/banner_ads.h"
#include "ads/interstitial_ads.h"
#include "ads/review_prompt.h"
#include "effects/cover_fade.h"
#include "effects/fade.h"
#include "effects/sound_option.h"
#include "flow/item.h"
#include "navigation/move.h"
#include "puzzles/puzzle_types.h"

namespace sea {

std::vector<ControllerClass> controllerTypes() {
  std::vector<ControllerClass> types;
  types.push_back(Item::describe());
  types.push_back(Fade::describe());
  types.push_back(CoverFade::describe());
  types.push_back(LifeSign::describe());
  types.push_back(SoundOption::describe());
  types.push_back(move::describe());
  types.push_back(AdsInterstial::describe());
  types.push_back(AdsInterstialM::describe());
  types.push_back(AdBannerB::describe());
  types.push_back(AdBannerU::describe());
  types.push_back(Review::describe());
  types.push_back(ReviewIos::describe());
  // Moved rather than copied, since the list is not used again here.
  for (auto& type : puzzleTypes())
    types.push_back(std::move(type));
  return types;
}

}  // namespace sea
