/*
 * Forwards the request pipeline's calls to Dialogs::current(), looked up anew each time, so that a
 * screen registered later is picked up.
 */
#include "app/dialogs/DialogsRequestDisplay.h"

#include "app/dialogs/Dialogs.h"

void DialogsRequestDisplay::showErrorNotice(const QString& text) {
  Dialogs::current().showNotice(text, Dialogs::NoticeKind::Error);
}

// No close handler or button action is passed, so nothing runs here when the alert closes.
void DialogsRequestDisplay::showErrorAlert(const QString& title, const QString& debugMessage) {
  AlertRequest alert;
  alert.title = title;
  alert.debugMessage = debugMessage;
  alert.isError = true;
  Dialogs::current().showAlert(std::move(alert));
}

int DialogsRequestDisplay::showProgress(bool cancelable, std::function<void()> onCancel) {
  return Dialogs::current().showProgress(cancelable, std::move(onCancel));
}

void DialogsRequestDisplay::hideProgress(int key) {
  Dialogs::current().hideProgress(key);
}
