#pragma once

#include "app/models/payload/RootPayload.h"
#include "support/utils/Future.h"

#include <QString>
#include <functional>
#include <memory>
#include <variant>

// Pairs the display with a terminal. By code, for the pairing dialog: makes sure a token
// exists, asks the payloads service for the code's pairing under the progress overlay
// (wrong codes and the service's 429 count with the code guard), has the operator confirm
// the restaurant, then pairs. Pairing itself, with a confirmed payload, is one step: stores
// it, connects (the live update channel included) and subscribes, which arms the renewal
// timer, all under one cancelable progress overlay. It never stops half-way: a failure
// shows its error alert and, like a cancel, leaves the display unpaired. Once started it
// runs on whether or not the pairing dialog stays open.
class ServicePairing {
 public:
  using Done = std::monostate;

  // How a pairing by code ended for the dialog that asked.
  enum class CodeResult {
    Paired,
    WrongCode,
    Locked,   // the code guard refuses codes now: too many wrong ones, or the service's 429
    Stopped,  // cancelled, declined, failed (its alert shown) or no longer asked for
  };

  // The dialog that asks for a pairing by code.
  struct Asker {
    // Whether the dialog still waits for this run; once it does not, nothing more is asked
    // or shown for it (a pairing already started runs to its end).
    std::function<bool()> waiting;
    // Asks the operator to confirm the payload's restaurant; true when confirmed.
    std::function<Future<bool>(const RootPayload&)> confirm;
  };

  // Ends once the dialog's part is over; never fails.
  Future<CodeResult> pairByCode(const QString& code, Asker asker);

  // Ends when the display is paired and subscribed. Fails with the error, whose alert is
  // shown already, or at once with the cancel marker when the operator cancels the overlay.
  Future<Done> pair(const RootPayload& payload);

 private:
  struct Run;
  struct CodeRun;

  void requestPayload(const std::shared_ptr<CodeRun>& run);
  void confirm(const std::shared_ptr<CodeRun>& run, const RootPayload& payload);
  static void tokenFailed(CodeRun& run, std::exception_ptr error);
  void subscribe(const std::shared_ptr<Run>& run);
  void cancel(const std::shared_ptr<Run>& run);
  void fail(const std::shared_ptr<Run>& run, std::exception_ptr error);
  void late(const std::shared_ptr<Run>& run);
  static void hideProgress(Run& run);
  static void rollback();

  // Counts runs: a late answer of a cancelled run undoes nothing that a newer run owns.
  int generation_ = 0;
};
