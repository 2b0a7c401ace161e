/*
 * Builds the wording of the staff dialogs from translated templates and pairing data. Both
 * confirmations take the same path: a template is filled with the restaurant name, trimmed, and
 * handed to one helper that adds the title, the buttons and the accept result. The status text is
 * filled the same way but stays a plain string.
 */
#include "views/service/StaffDialogTexts.h"

#include "branding/translate/AppTranslates.h"
#include "support/utils/ShownText.h"

namespace {

QString restaurantName(const std::optional<RootPayload>& payload) {
  return payload ? ShownText::fromOutside(payload->payload.terminalInfo.restaurant.name) : QString();
}

AlertRequest question(AppTranslates title, const QString& message, AppTranslates accept) {
  AlertRequest alert;
  alert.title = Translates::toString(title);
  alert.message = message;
  alert.buttonText = Translates::toString(accept);
  // Only accept carries this value; cancel closes without a result, which is how the handler tells
  // the two apart.
  alert.onButtonTapResult = StaffDialogTexts::confirmResult();
  alert.secondaryButtonText = Translates::toString(AppTranslates::buttonCancel);
  return alert;
}

}  // namespace

// Searches the template while building a separate string, so inserted text is not scanned again.
// "A %s B %s" with one value "x" gives "A x B %s"; values beyond the last mark are dropped.
QString StaffDialogTexts::fill(const QString& text, const QStringList& values) {
  static const QString mark = QStringLiteral("%s");
  QString out;
  qsizetype from = 0;
  for (const QString& value : values) {
    const qsizetype at = text.indexOf(mark, from);
    if (at < 0) break;
    out += text.mid(from, at - from) + value;
    from = at + mark.size();
  }
  return out + text.mid(from);
}

AlertRequest StaffDialogTexts::connectConfirm(const RootPayload& payload) {
  // Trimming removes the blank an empty name would leave at either end.
  const QString message = fill(Translates::toString(AppTranslates::connectConfirmMessage), {restaurantName(payload)}).trimmed();
  return question(AppTranslates::connectConfirmTitle, message, AppTranslates::connectConfirmAccept);
}

AlertRequest StaffDialogTexts::disconnectConfirm(const std::optional<RootPayload>& payload) {
  const QString message = fill(Translates::toString(AppTranslates::disconnectMessage), {restaurantName(payload)}).trimmed();
  return question(AppTranslates::disconnectTitle, message, AppTranslates::disconnectAccept);
}

QString StaffDialogTexts::statusMessage(const std::optional<RootPayload>& payload) {
  const QString terminal = payload ? ShownText::fromOutside(payload->payload.terminalInfo.terminal.id) : QString();
  return fill(Translates::toString(AppTranslates::connectSuccessMessage), {terminal, restaurantName(payload)}).trimmed();
}
