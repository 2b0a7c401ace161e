#pragma once

#include "app/models/context/AppContext.h"

#include <optional>
#include <string>
#include <vector>

// Holds the newest accepted order context; every panel of the display reads from here.
// Also remembers the pictures that failed to load, so they stay hidden until restart.
class ServiceAppContext {
 public:
  // Replaces the context whole and posts EventAppContextChanged.
  void setContext(AppContext context);
  // Forgets the context without posting an event.
  void clear() { context_.reset(); }
  // Forgets the context and posts EventAppContextChanged, so every panel redraws empty.
  void clearAndNotify();

  const std::optional<AppContext>& context() const { return context_; }

  // The promotions of the current order, without those whose picture failed.
  std::vector<Promotion> getPromotions() const;
  // The idle-screen pictures, without those that failed.
  std::vector<std::string> getGreetingPromoImages() const;

  // Remembers a picture that failed to load; true when it was new.
  bool addFailedImage(const std::string& url);
  bool isFailedImage(const std::string& url) const;
  const std::vector<std::string>& failedImages() const { return failedImages_; }

 private:
  std::optional<AppContext> context_;
  std::vector<std::string> failedImages_;
};
