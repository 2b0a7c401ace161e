/*
 * Takes the display from start to a live subscription: pairing, token, connect, subscribe, with
 * connect and subscribe each started from the success callback of the step before. A failed step
 * goes to one handler, which reports it and arranges a new run from the top, so no progress is
 * carried between attempts. The returned future resolves once the attempt is over, whether it
 * succeeded or failed.
 */
#include "app/services/pairing/StartupCheck.h"

#include "app/services/diagnostics/ServiceDiagnostics.h"
#include "app/dialogs/Dialogs.h"
#include "support/app/Registry.h"
#include "support/libs/logger/Log.h"
#include "app/services/pairing/ServiceAuth.h"
#include "app/services/link/ServicePayloads.h"
#include "app/services/link/ServiceTerminals.h"
#include "support/utils/ErrorText.h"

Future<StartupCheck::Done> StartupCheck::run() {
  // Lets go of the timer an earlier failed attempt may have left; a new failure sets its own.
  retry_.reset();
  Promise<Done> done;
  if (!di<ServicePayloads>().isPaired()) {
    logI(QStringLiteral("Привязка отсутствует, нужен код привязки"));
    Dialogs::current().openRoute(QStringLiteral("connect"), false);
    // Opening the pairing route already ends this run; nothing here waits for the pairing itself.
    done.resolve({});
    return done.future();
  }
  if (di<ServiceAuth>().isContainsToken()) {
    connectAndSubscribe(done);
    return done.future();
  }
  di<ServiceAuth>().getNewToken(true).then([this, done](const AuthData&) mutable { connectAndSubscribe(done); },
                                           [this, done](std::exception_ptr error) mutable {
                                             fail(QStringLiteral("Failed get new token"), error, done);
                                           });
  return done.future();
}

void StartupCheck::connectAndSubscribe(Promise<Done> done) {
  auto& terminals = di<ServiceTerminals>();
  // Default errors are off for both calls because fail() shows its own alert, the one with the
  // retry.
  terminals.sendConnect({.showDefaultErrors = false, .withProgressDialog = true}).then(
      [this, done, &terminals](const ConnectResponse&) mutable {
        terminals.sendSubscribe({.showDefaultErrors = false})
            .then([done](const std::optional<TaskResponse>&) mutable { done.resolve({}); },
                  [this, done](std::exception_ptr error) mutable { fail(QStringLiteral("Failed subscribe to updates"), error, done); });
      },
      [this, done](std::exception_ptr error) mutable { fail(QStringLiteral("Failed connect to terminals"), error, done); });
}

void StartupCheck::fail(const QString& what, std::exception_ptr error, Promise<Done> done) {
  logE(what, ErrorText::of(error));
  di<ServiceDiagnostics>().reportException(error);
  auto retry = [this] { run(); };
  auto& dialogs = Dialogs::current();
  if (dialogs.canShow()) {
    AlertRequest alert = AlertRequest::errorRetry(QString(), retry);
    alert.message = ErrorText::of(error);
    dialogs.showAlert(std::move(alert));
  } else {
    retry_ = clock_.singleShot(kSelfRetry, retry);
  }
  // Resolves on failure too. The retry is a new run with its own future, so a caller waiting on
  // this one does not learn how the retry ends.
  done.resolve({});
}
