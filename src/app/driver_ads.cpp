/*
 * Connects a DriverTarget to the game's simulated advertisements through three hooks: one ends
 * what is showing, one describes the screen, one names the panel in the way. Each hook asks the
 * game for adStage() on every call, because a restart replaces the stage. The game must outlive
 * the target, and must run on simulated services, as adStage() is null otherwise.
 */
#include "app/driver_ads.h"

namespace sea {
namespace {

const std::pair<const char*, AdEnding> kEndings[] = {
    {"reward", AdEnding::Reward}, {"close", AdEnding::Close}, {"fail", AdEnding::Fail},
    {"finish", AdEnding::Finish}, {"skip", AdEnding::Skip},
};

const char* panelName(ServiceScreen::Panel panel) {
  switch (panel) {
    case ServiceScreen::Panel::Rewarded:
      return "rewarded";
    case ServiceScreen::Panel::Interstitial:
      return "interstitial";
    case ServiceScreen::Panel::Video:
      return "video";
    case ServiceScreen::Panel::None:
      break;
  }
  return nullptr;
}

}  // namespace

void attachAdServices(DriverTarget& target, Game& game) {
  target.endAd = [&game](const std::string& action) -> std::string {
    for (const auto& [name, ending] : kEndings) {
      if (action == name) return game.adStage()->end(ending);
    }
    return "ad takes reward, close or fail (primary) or finish, skip or fail (secondary), got '" +
           action + "'";
  };
  target.adScreen = [&game] {
    ServiceScreen s = game.adStage()->screen();
    const char* panel = panelName(s.panel);
    return nlohmann::json{{"panel", panel ? nlohmann::json(panel) : nlohmann::json(nullptr)},
                          {"secondsLeft", s.secondsLeft},
                          {"banners", {{"top", s.topBanners}, {"bottom", s.bottomBanners}}},
                          {"bannerStrips", s.bannerStrips},
                          {"ratingDialog", s.ratingDialog}};
  };
  target.coveredBy = [&game]() -> std::string {
    const char* panel = panelName(game.adStage()->screen().panel);
    // An open rewarded panel gives "the rewarded advertisement"; no panel gives an empty string.
    return panel ? std::string("the ") + panel + " advertisement" : "";
  };
}

}  // namespace sea
