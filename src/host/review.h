#pragma once

#include <memory>
#include <string>

namespace sea {

// The store's in-app review flow. Both steps are asynchronous: the caller polls isDone() on
// later frames.

struct ReviewInfo {
  std::string token;
};

class ReviewRequest {
 public:
  virtual ~ReviewRequest() = default;
  virtual bool isDone() const = 0;
  virtual bool failed() const = 0;
  // Valid once done without error.
  virtual ReviewInfo info() const = 0;
};

class ReviewLaunch {
 public:
  virtual ~ReviewLaunch() = default;
  virtual bool isDone() const = 0;
};

class ReviewManager {
 public:
  virtual ~ReviewManager() = default;
  virtual std::shared_ptr<ReviewRequest> requestReviewFlow() = 0;
  virtual std::shared_ptr<ReviewLaunch> launchReviewFlow(const ReviewInfo& info) = 0;
};

class ReviewService {
 public:
  virtual ~ReviewService() = default;
  virtual std::unique_ptr<ReviewManager> createManager() = 0;
};

}  // namespace sea
