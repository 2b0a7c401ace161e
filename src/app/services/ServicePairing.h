#pragma once

#include "app/models/payload/RootPayload.h"
#include "support/utils/Future.h"

#include <memory>
#include <variant>

// Pairs the display with a confirmed payload as one step: stores it, connects (the live
// update channel included) and subscribes, which arms the renewal timer, all under one
// cancelable progress overlay. It never stops half-way: a failure shows its error alert and,
// like a cancel, leaves the display unpaired. Once started it runs on whether or not the
// pairing dialog stays open.
class ServicePairing {
 public:
  using Done = std::monostate;

  // Ends when the display is paired and subscribed. Fails with the error, whose alert is
  // shown already, or at once with the cancel marker when the operator cancels the overlay.
  Future<Done> pair(const RootPayload& payload);

 private:
  struct Run;

  void subscribe(const std::shared_ptr<Run>& run);
  void cancel(const std::shared_ptr<Run>& run);
  void fail(const std::shared_ptr<Run>& run, std::exception_ptr error);
  void late(const std::shared_ptr<Run>& run);
  static void hideProgress(Run& run);
  static void rollback();

  // Counts runs: a late answer of a cancelled run undoes nothing that a newer run owns.
  int generation_ = 0;
};
