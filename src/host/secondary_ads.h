#pragma once

#include <string>

namespace sea {

// The secondary advertising network: videos shown by placement name, reported to listeners on
// the frame loop. A listener removed before a callback is delivered does not receive it.

enum class ShowResult { Failed, Skipped, Finished };

class SecondaryAdListener {
 public:
  virtual ~SecondaryAdListener() = default;
  virtual void onAdsReady(const std::string& placementId) = 0;
  virtual void onAdsError(const std::string& message) = 0;
  virtual void onAdsStart(const std::string& placementId) = 0;
  virtual void onAdsFinish(const std::string& placementId, ShowResult result) = 0;
};

class SecondaryAdNetwork {
 public:
  virtual ~SecondaryAdNetwork() = default;
  virtual void addListener(SecondaryAdListener& listener) = 0;
  virtual void removeListener(SecondaryAdListener& listener) = 0;
  virtual void initialize(const std::string& gameId) = 0;
  // The default video (no placement) or the video of a placement.
  virtual bool isReady() const = 0;
  virtual bool isReady(const std::string& placementId) const = 0;
  virtual void show() = 0;
  virtual void show(const std::string& placementId) = 0;
};

}  // namespace sea
