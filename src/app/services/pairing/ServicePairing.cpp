/*
 * Takes a typed code to a paired terminal in two stages. The first, a CodeRun, gets a token if
 * none is held, fetches the payload for the code and asks the operator to confirm it. The second,
 * a Run, stores the payload, connects and subscribes under one progress overlay. Pairing holds
 * only when both calls succeed: a failure or a cancel clears the payload, the terminal session and
 * the app context together. The callbacks share their run by shared_ptr, so it outlives the dialog
 * that began it.
 */
#include "app/services/pairing/ServicePairing.h"

#include "app/api/PayloadsRestClient.h"
#include "app/api/Request.h"
#include "app/services/diagnostics/ServiceDiagnostics.h"
#include "app/dialogs/DefaultErrorAlert.h"
#include "app/dialogs/Dialogs.h"
#include "app/models/link/ApiUnknownError.h"
#include "app/services/pairing/PairingCodeGuard.h"
#include "app/services/link/ServiceAppContext.h"
#include "app/services/pairing/ServiceAuth.h"
#include "app/services/link/ServicePayloads.h"
#include "app/services/link/ServiceTerminals.h"
#include "support/app/Registry.h"
#include "support/libs/logger/Log.h"
#include "support/libs/rest/RequestCanceled.h"
#include "support/libs/rest/RequestErrorText.h"
#include "support/utils/ErrorText.h"

#include <optional>

namespace {

constexpr int kTooManyRequests = 429;

// Header names are matched without regard to case, as HTTP requires; the first match wins.
std::optional<QString> retryAfter(const RequestException& error) {
  for (const auto& [name, value] : error.response().headers)
    if (name.compare(QLatin1String("Retry-After"), Qt::CaseInsensitive) == 0) return value;
  return std::nullopt;
}

}  // namespace

// State of one code entry. Several callbacks may end it, for example the overlay's cancel and then
// the request's own return, so the first result has to be the one that counts.
struct ServicePairing::CodeRun {
  QString code;
  Asker asker;
  // Set once the operator is asked: from then on the request's end does not end the run.
  bool confirming = false;
  Promise<CodeResult> result;

  void end(CodeResult how) { result.resolve(how); }
};

// State of one pairing attempt. Once over is set, a reply still on its way may only be undone;
// progress is empty as soon as the overlay is down.
struct ServicePairing::Run {
  int generation = 0;
  bool over = false;
  std::optional<int> progress;
  Promise<Done> done;
};

Future<ServicePairing::CodeResult> ServicePairing::pairByCode(const QString& code, Asker asker) {
  auto run = std::make_shared<CodeRun>(CodeRun{code, std::move(asker)});
  auto& auth = di<ServiceAuth>();
  if (auth.isContainsToken()) {
    requestPayload(run);
    return run->result.future();
  }
  auth.getNewToken(true).then(
      [this, run](const AuthData&) {
        // The token is kept even when the dialog has gone; only the payload request is dropped.
        if (!run->asker.waiting()) return run->end(CodeResult::Stopped);
        requestPayload(run);
      },
      [run](std::exception_ptr error) { tokenFailed(*run, error); });
  return run->result.future();
}

void ServicePairing::tokenFailed(CodeRun& run, std::exception_ptr error) {
  if (RequestErrorText::isCancel(error)) {
    logI(QStringLiteral("Получение токена отменено оператором"));
  } else {
    logE(QStringLiteral("Failed get new token"), ErrorText::of(error));
    di<ServiceDiagnostics>().reportException(error);
    // A failure is logged and reported in either case, but the alert is shown only while someone
    // still waits for the answer.
    if (run.asker.waiting()) DefaultErrorAlert::show(error);
  }
  run.end(CodeResult::Stopped);
}

void ServicePairing::requestPayload(const std::shared_ptr<CodeRun>& run) {
  auto request = Request<RootPayload>::create(di<PayloadsRestClient>().getPayload(run->code), RequestFlags{false, true});
  request->withProgressDialog();
  request->onErrorApi([run](const RequestException&) {
    // An API error that arrives here counts as a wrong code: four in a row give WrongCode, the
    // fifth gives Locked.
    run->end(di<PairingCodeGuard>().wrongCode() ? CodeResult::Locked : CodeResult::WrongCode);
  });
  request->apiExecutors.push_back({kTooManyRequests, false, [run](const RequestException& error) {
                                     di<PairingCodeGuard>().serverThrottled(retryAfter(error));
                                     run->end(CodeResult::Locked);
                                   }});
  // Escape on the overlay: the dialog's button works again at once.
  request->onCancel.push_back([run] { run->end(CodeResult::Stopped); });
  request->onResponse.push_back([this, run](const RootPayload& payload) {
    // Clears the count before looking at the dialog, since the code was right even if nobody waits
    // any more.
    di<PairingCodeGuard>().rightCode();
    if (!run->asker.waiting()) return;
    // Must be set before the request finishes, or the continuation of send() below would end the
    // run as Stopped while the operator is still deciding.
    run->confirming = true;
    confirm(run, payload);
  });
  request->send().then([run](const ResponseDetails<RootPayload>&) {
    // Catches the ends that no callback above has handled, such as a lost connection, so the
    // caller's future does not hang.
    if (!run->confirming) run->end(CodeResult::Stopped);
  });
}

void ServicePairing::confirm(const std::shared_ptr<CodeRun>& run, const RootPayload& payload) {
  run->asker.confirm(payload).then(
      [this, run, payload](const bool& confirmed) {
        // Asked again because the dialog may have closed while the question was open. Up to this
        // point nothing has been stored, so stopping needs no rollback.
        if (!confirmed || !run->asker.waiting()) return run->end(CodeResult::Stopped);
        // Runs to its end even when the dialog goes meanwhile: paired and subscribed, or unpaired.
        pair(payload).then([run](const Done&) { run->end(CodeResult::Paired); },
                           [run](std::exception_ptr) { run->end(CodeResult::Stopped); });
      },
      [run](std::exception_ptr) { run->end(CodeResult::Stopped); });
}

Future<ServicePairing::Done> ServicePairing::pair(const RootPayload& payload) {
  auto run = std::make_shared<Run>();
  // Marks this run as the newest, which late() uses to tell whose data it would clear.
  run->generation = ++generation_;
  run->progress = Dialogs::current().showProgress(true, [this, run] { cancel(run); });
  // From here on the terminal counts as holding a payload, so each end other than success has to
  // go through rollback().
  di<ServicePayloads>().setData(payload);
  di<ServiceTerminals>().sendConnect({.showDefaultErrors = false}).then(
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
  di<ServiceTerminals>().sendSubscribe({.showDefaultErrors = false}).then(
      [this, run](const std::optional<TaskResponse>& response) {
        if (run->over) return late(run);
        // Nothing to subscribe for: the pairing went away meanwhile (a rejected token).
        if (!response) return fail(run, std::make_exception_ptr(ApiUnknownError("Failed terminals subscribe")));
        // Set before the overlay goes, so that a cancel arriving after this point finds the run
        // finished and does not undo the pairing.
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
  // The calls are not stopped, only disowned: their replies see this flag and go to late().
  run->over = true;
  logI(QStringLiteral("Привязка отменена оператором, терминал не привязан"));
  rollback();
  run->done.reject(std::make_exception_ptr(RequestCanceled()));
}

// Callers check over first, so a cancelled run gets no alert. The rollback comes before the alert
// and the rejection, so whoever reacts to either already finds the terminal unpaired.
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
  // If run 1 is cancelled and run 2 has begun, generation_ is 2 and a late reply to run 1 is left
  // alone; a rollback would wipe the data of run 2.
  if (run->generation == generation_) rollback();
}

void ServicePairing::hideProgress(Run& run) {
  if (!run.progress) return;
  Dialogs::current().hideProgress(*run.progress);
  run.progress.reset();
}

// The three are cleared together, so that no session or context remains for a payload that is
// gone.
void ServicePairing::rollback() {
  di<ServicePayloads>().clear();
  di<ServiceTerminals>().clear();
  di<ServiceAppContext>().clearAndNotify();
}
