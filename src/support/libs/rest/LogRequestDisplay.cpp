/*
 * Stands in for a visible display by writing each notice, alert and overlay event as one info log
 * line. Texts handed in by callers go through LogMasking::maskText first; the overlay lines carry
 * just a key and a flag.
 */
#include "support/libs/rest/LogRequestDisplay.h"

#include "support/libs/logger/Log.h"
#include "support/libs/logger/LogMasking.h"

void LogRequestDisplay::showErrorNotice(const QString& text) {
  TaggedLogger::info(QStringLiteral("ToolsFlushbar"), LogMasking::maskText(QStringLiteral("showError[") + text + u']'));
}

void LogRequestDisplay::showErrorAlert(const QString& title, const QString& debugMessage) {
  TaggedLogger::info(QStringLiteral("WidgetAlert"),
                     LogMasking::maskText(QStringLiteral("show title[") + title + QStringLiteral("] debugMessage[") +
                                          debugMessage + u']'));
}

int LogRequestDisplay::showProgress(bool cancelable, std::function<void()>) {
  // Keys start at 1 and rise by one per call, so a hide line can be matched to its show line. The
  // cancel callback is dropped, as a log line offers nothing to cancel.
  const int key = ++lastKey_;
  TaggedLogger::info(QStringLiteral("ToolsProgressIndicator"),
                     QStringLiteral("show[%1] cancelable[%2]").arg(key).arg(cancelable ? "true" : "false"));
  return key;
}

void LogRequestDisplay::hideProgress(int key) {
  TaggedLogger::info(QStringLiteral("ToolsProgressIndicator"), QStringLiteral("hide[%1]").arg(key));
}
