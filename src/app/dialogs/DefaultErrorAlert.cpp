/*
 * Turns an exception into an alert by rethrowing it, so that the catch clauses can choose the
 * title by type, and hands the alert to the current Dialogs.
 */
#include "app/dialogs/DefaultErrorAlert.h"

#include "app/api/RequestTexts.h"
#include "app/dialogs/Dialogs.h"
#include "support/libs/rest/HttpException.h"
#include "support/libs/rest/RequestErrorText.h"
#include "support/libs/rest/RequestException.h"

void DefaultErrorAlert::show(std::exception_ptr error) {
  AlertRequest alert;
  alert.isError = true;
  alert.debugMessage = RequestErrorText::of(error);
  try {
    // The pointer must not be null: rethrowing a null one is undefined behaviour.
    std::rethrow_exception(error);
  } catch (const RequestException& api) {
    alert.title = api.displayText();
    // Replaces the general text set before the try; the other two branches keep that one.
    alert.debugMessage = api.toString();
  } catch (const HttpException&) {
    alert.title = RequestTexts::errorConnection();
  } catch (...) {
    alert.title = RequestTexts::errorUnknown();
  }
  Dialogs::current().showAlert(std::move(alert));
}
