/*
 * Turns the anonymous part of the loyalty data into two display texts, a QR string and coloured
 * markup. read() takes the source values, and the markup is then derived from the loyalty text and
 * two colours, so a change to any of these has to rebuild it.
 */
#include "views/guest/AnonymViewModel.h"

#include "app/models/context/Order.h"
#include "support/utils/ShownText.h"
#include "views/guest/BarcodeSymbol.h"

#include <QColor>
#include <QRegularExpression>

AnonymViewModel::AnonymViewModel(QObject* parent) : GuestPanelViewModel(parent) {}

void AnonymViewModel::read() {
  const Loyalty& loyalty = currentLoyalty();
  greetingText_ = upperIfDesign(ShownText::fromOutside(loyalty.anonymousGreetingText));
  loyaltyText_ = upperIfDesign(ShownText::fromOutside(loyalty.anonymousLoyaltyText));
  // shown() looks at the two texts, so they must be assigned before this line; with both empty,
  // the code is dropped as well.
  qrData_ = shown() ? QString::fromStdString(loyalty.anonymousQrData) : QString();
  // Data too long for a code: no empty square beside the texts (the failure is logged).
  if (!qrData_.isEmpty() && BarcodeSymbol::encode(qrData_, QStringLiteral("qr")).isNull()) qrData_.clear();
  updateMarkup();
}

// Signals even if the markup comes out the same, as with a text of digits alone, because
// loyaltyMarkupChanged also announces plainColor.
void AnonymViewModel::setPlainColor(const QColor& color) {
  if (color == plainColor_) return;
  plainColor_ = color;
  loyaltyMarkup_ = buildMarkup();
  emit loyaltyMarkupChanged();
}

void AnonymViewModel::setAccentColor(const QColor& color) {
  if (color == accentColor_) return;
  accentColor_ = color;
  loyaltyMarkup_ = buildMarkup();
  emit loyaltyMarkupChanged();
}

// Cuts the text without losing a character: "Get 10% off" gives "Get " plain, "10" accented and "%
// off" plain. An empty text gives no runs.
QList<AnonymViewModel::Run> AnonymViewModel::splitDigitRuns(const QString& text) {
  static const QRegularExpression digits(QStringLiteral("\\d+"));
  QList<Run> runs;
  qsizetype at = 0;
  for (auto it = digits.globalMatch(text); it.hasNext();) {
    const QRegularExpressionMatch match = it.next();
    if (match.capturedStart() > at) runs.append({text.mid(at, match.capturedStart() - at), false});
    runs.append({match.captured(), true});
    at = match.capturedEnd();
  }
  if (at < text.size()) runs.append({text.mid(at), false});
  return runs;
}

QVariantList AnonymViewModel::loyaltyRuns() const {
  QVariantList list;
  for (const Run& run : splitDigitRuns(loyaltyText_)) list.append(QVariantMap{{"text", run.text}, {"accent", run.accent}});
  return list;
}

void AnonymViewModel::updateMarkup() {
  const QString html = buildMarkup();
  if (html == loyaltyMarkup_) return;
  loyaltyMarkup_ = html;
  emit loyaltyMarkupChanged();
}

QString AnonymViewModel::buildMarkup() const {
  QString html;
  for (const Run& run : splitDigitRuns(loyaltyText_)) {
    // Escaping comes before the line breaks are replaced; the other way round, the <br/> tags
    // would be escaped and shown as text.
    QString text = run.text.toHtmlEscaped();
    text.replace(u'\n', QStringLiteral("<br/>"));
    html += QStringLiteral("<font color=\"%1\">%2</font>").arg((run.accent ? accentColor_ : plainColor_).name(QColor::HexRgb), text);
  }
  return html;
}
