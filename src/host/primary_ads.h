#pragma once

#include <functional>
#include <memory>
#include <string>

namespace sea {

// The primary advertising network: rewarded videos, interstitials and banners, each an object
// that is loaded ahead of time. Callbacks run on the frame loop, at the start of a frame,
// unless stated otherwise. A handler may replace or destroy the advertisement it was
// subscribed to: the network calls its own copy, and calls nothing more of an advertisement
// once it is destroyed.

// Handlers a caller subscribes to a rewarded advertisement; empty ones are not subscribed.
struct RewardedAdHandlers {
  std::function<void()> loaded;
  std::function<void()> opening;
  std::function<void(const std::string& message)> failedToShow;
  // May be called from any thread; at most once per advertisement. Destroying the
  // advertisement waits for a call in progress.
  std::function<void(const std::string& type, double amount)> earnedReward;
  std::function<void()> closed;
};

class RewardedAd {
 public:
  virtual ~RewardedAd() = default;
  virtual void subscribe(RewardedAdHandlers handlers) = 0;
  // Loads with a fresh default request (no targeting).
  virtual void load() = 0;
  virtual bool isLoaded() const = 0;
  virtual void show() = 0;
};

struct InterstitialHandlers {
  std::function<void()> loaded;
  std::function<void()> failedToLoad;
  std::function<void()> opening;
  std::function<void()> closed;
};

class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  virtual void subscribe(InterstitialHandlers handlers) = 0;
  virtual void load() = 0;
  virtual bool isLoaded() const = 0;
  virtual void show() = 0;
  virtual void destroy() = 0;
};

enum class BannerPosition { Top, Bottom };

// A full-width banner strip at an edge of the screen; destroyed with its handle.
class BannerAd {
 public:
  virtual ~BannerAd() = default;
  virtual void load() = 0;
  virtual void show() = 0;
  virtual void hide() = 0;
};

class PrimaryAdNetwork {
 public:
  virtual ~PrimaryAdNetwork() = default;
  virtual std::unique_ptr<RewardedAd> createRewardedAd(const std::string& adUnitId) = 0;
  virtual std::unique_ptr<InterstitialAd> createInterstitial(const std::string& adUnitId) = 0;
  virtual std::unique_ptr<BannerAd> createBanner(const std::string& adUnitId,
                                                 BannerPosition position) = 0;
};

}  // namespace sea
