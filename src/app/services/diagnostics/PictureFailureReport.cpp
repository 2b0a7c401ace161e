/*
 * Recognises picture warnings by how their text begins and builds an error event whose failure
 * text has its addresses cut out, while the picture's own address travels in the extra data.
 */
#include "app/services/diagnostics/PictureFailureReport.h"

#include "support/libs/logger/LogText.h"
#include "support/libs/sentry/SentryEvent.h"

#include <QRegularExpression>

namespace {
constexpr qsizetype kMaxAddress = 500;
}  // namespace

bool PictureFailureReport::isPictureWarning(const QString& description) {
  static const QRegularExpression picture(QStringLiteral("^QML (Image|AnimatedImage|BorderImage): "));
  return picture.match(description).hasMatch();
}

QString PictureFailureReport::withoutAddresses(const QString& text) {
  // A scheme, "://" and everything up to the next blank count as one address, so "Error at
  // <address> - not found" becomes "Error at [url] - not found".
  static const QRegularExpression address(QStringLiteral("[A-Za-z][A-Za-z0-9+.-]*://\\S+"));
  QString out = text;
  return out.replace(address, QStringLiteral("[url]"));
}

Json PictureFailureReport::event(const QString& address, const QString& failure) {
  Json event = SentryEvent::exception(QStringLiteral("PictureLoadError"), withoutAddresses(failure), QStringLiteral("picture"), true);
  event["extra"] = Json{{"picture", LogText::forEntry(address, kMaxAddress).toStdString()}};
  return event;
}
