/*
 * Stands in for a screen: errors and progress go to the log display it owns, plain messages and
 * routes become log lines. The close handlers of alerts and routes are dropped without being
 * called, so callers must not wait for them; canShow() being false tells them so beforehand.
 */
#include "app/dialogs/LogDialogs.h"

#include "support/libs/logger/Log.h"
#include "support/libs/logger/LogMasking.h"

void LogDialogs::showAlert(AlertRequest alert, ResultHandler) {
  log_.showErrorAlert(alert.title, alert.debugMessage);
}

int LogDialogs::showProgress(bool cancelable, std::function<void()> onCancel) {
  return log_.showProgress(cancelable, std::move(onCancel));
}

void LogDialogs::hideProgress(int key) {
  log_.hideProgress(key);
}

void LogDialogs::showNotice(const QString& text, NoticeKind kind) {
  if (kind == NoticeKind::Error) {
    log_.showErrorNotice(text);
    return;
  }
  // The text passes through the masker, wrapper included, before it reaches the log.
  TaggedLogger::info(QStringLiteral("ToolsFlushbar"), LogMasking::maskText(QStringLiteral("showMessage[") + text + u']'));
}

void LogDialogs::openRoute(const QString& route, bool, ResultHandler) {
  TaggedLogger::info(QStringLiteral("ToolsNavigator"), QStringLiteral("route[") + route + QStringLiteral("] не открыт: нет экрана"));
}
