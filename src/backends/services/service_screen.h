#pragma once

#include <functional>
#include <optional>

namespace sea {

// What the simulated services put over the game, for a back-end to draw: the full-screen
// advertisement, the banner strips and the rating dialog.
struct ServiceScreen {
  enum class Panel { None, Rewarded, Interstitial, Video };
  Panel panel = Panel::None;
  // Of the panel's countdown; at 0 a rewarded advertisement has earned its reward and a video
  // has been watched to the end.
  double secondsLeft = 0;
  // Banners on screen at each edge (loaded and shown).
  int topBanners = 0, bottomBanners = 0;
  // The advertising serves banners: both strips are kept from the first frame, empty until a
  // banner arrives, so that nothing on the canvas moves when one does.
  bool bannerStrips = false;
  bool ratingDialog = false;
};

// What the player can do with it, in a window.
class ServiceControls {
 public:
  virtual ~ServiceControls() = default;
  virtual ServiceScreen screen() const = 0;
  // The close control of the full-screen advertisement.
  virtual void closePanel() = 0;
  // An answer to the rating dialog: 1 to 5 stars, or 0 for "not now".
  virtual void rate(int stars) = 0;
  // The next time on the services' clock at which something they show or do is due (a load, a
  // callback, the countdown's next second); none when nothing is.
  virtual std::optional<double> nextDue() const = 0;
  // Called from any thread when work is posted for the game thread, so that a window asleep on
  // a still view runs a frame for it. Empty to stop.
  virtual void setWake(std::function<void()> wake) = 0;
};

}  // namespace sea
