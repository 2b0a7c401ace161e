/*
 * Runs a pairing as a chain of asynchronous steps: pair() stores the payload and connects,
 * subscribe() follows a good connect, and the future resolves only after both. The callbacks of
 * one attempt share a Run, whose over flag lets the first ending win, be it success, failure or
 * cancel. An answer that arrives after that goes to late() and can no longer settle the future.
 * Failure and cancel both go through rollback(), so an attempt leaves either the full pairing or
 * none.
 */
#include "app/services/ServicePairing.h"

#include "app/dialogs/DefaultErrorAlert.h"
#include "app/dialogs/Dialogs.h"
#include "app/models/link/ApiUnknownError.h"
#include "app/services/ServiceAppContext.h"
#include "app/services/ServicePayloads.h"
#include "app/services/ServiceTerminals.h"
#include "support/app/Registry.h"
#include "support/libs/logger/Log.h"
#include "support/libs/rest/RequestCanceled.h"
#include "support/utils/ErrorText.h"

#include <optional>

struct ServicePairing::Run {
  int generation = 0;
  bool over = false;
  std::optional<int> progress;
  Promise<Done> done;
};

Future<ServicePairing::Done> ServicePairing::pair(const RootPayload& payload) {
  auto run = std::make_shared<Run>();
  // The newest run owns the stored state. If run 1 is cancelled and run 2 has started, generation_
  // is 2, so a late answer of run 1 compares 1 with 2 and leaves the data of run 2 alone.
  run->generation = ++generation_;
  run->progress = Dialogs::current().showProgress(true, [this, run] { cancel(run); });
  di<ServicePayloads>().setData(payload);
  di<ServiceTerminals>().sendConnect(false, false).then(
      [this, run](const ConnectResponse&) {
        if (run->over) return late(run);
        subscribe(run);
      },
      [this, run](std::exception_ptr error) {
        if (run->over) return late(run);
        fail(run, error);
      });
  return run->done.future();
}

void ServicePairing::subscribe(const std::shared_ptr<Run>& run) {
  di<ServiceTerminals>().sendSubscribe(false, true, ServiceTerminals::sourceManual, false).then(
      [this, run](const std::optional<TaskResponse>& response) {
        if (run->over) return late(run);
        // Nothing to subscribe for: the pairing went away meanwhile (a rejected token).
        if (!response) return fail(run, std::make_exception_ptr(ApiUnknownError("Failed terminals subscribe")));
        // Set before anything else, so a cancel that still arrives returns early instead of
        // rolling back a finished pairing.
        run->over = true;
        hideProgress(*run);
        logI(QStringLiteral("Привязка завершена: подключено и подписано"));
        run->done.resolve({});
      },
      [this, run](std::exception_ptr error) {
        if (run->over) return late(run);
        fail(run, error);
      });
}

void ServicePairing::cancel(const std::shared_ptr<Run>& run) {
  run->progress.reset();  // the overlay has taken its request down itself
  if (run->over) return;
  run->over = true;
  logI(QStringLiteral("Привязка отменена оператором, терминал не привязан"));
  // The state is cleared before the promise is rejected, so whoever reacts to the rejection
  // already finds the display unpaired.
  rollback();
  run->done.reject(std::make_exception_ptr(RequestCanceled()));
}

void ServicePairing::fail(const std::shared_ptr<Run>& run, std::exception_ptr error) {
  run->over = true;
  hideProgress(*run);
  logE(QStringLiteral("Привязка не завершена, терминал не привязан"), ErrorText::of(error));
  rollback();
  DefaultErrorAlert::show(error);
  run->done.reject(error);
}

// The connect or subscribe of a cancelled run came back after all and may have stored its
// connect data, armed the renewal timer or applied a context: undone again.
void ServicePairing::late(const std::shared_ptr<Run>& run) {
  if (run->generation == generation_) rollback();
}

// Does nothing when no overlay is held; the reset keeps a second call from hiding the same request
// twice.
void ServicePairing::hideProgress(Run& run) {
  if (!run.progress) return;
  Dialogs::current().hideProgress(*run.progress);
  run.progress.reset();
}

void ServicePairing::rollback() {
  di<ServicePayloads>().clear();
  di<ServiceTerminals>().clear();
  di<ServiceAppContext>().clearAndNotify();
}
