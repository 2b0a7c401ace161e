/*
 * Builds the ready-made retry alert. The message and the secondary button stay unset, so retrying
 * is the one choice it offers.
 */
#include "app/dialogs/AlertRequest.h"

#include "branding/translate/AppTranslates.h"

AlertRequest AlertRequest::errorRetry(const QString& debugMessage, std::function<void()> retry) {
  AlertRequest alert;
  alert.title = Translates::toString(AppTranslates::errorUnknown);
  alert.buttonText = Translates::toString(AppTranslates::alertRepeat);
  alert.isError = true;
  alert.debugMessage = debugMessage;
  // The callback is moved into the alert, which owns it from here on.
  alert.onButtonTap = std::move(retry);
  alert.autoTapButtonAfter = std::chrono::seconds(10);
  alert.isCancelable = false;
  return alert;
}
