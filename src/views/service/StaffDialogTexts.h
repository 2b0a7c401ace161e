#pragma once

#include "app/dialogs/AlertRequest.h"
#include "app/models/payload/RootPayload.h"

#include <QString>
#include <QStringList>
#include <optional>

// The texts of the staff dialogs (connect, status, PIN) and the two confirmation alerts, read
// from the translation table each time (a brand may reword them, a design update may switch
// capitals).
class StaffDialogTexts {
 public:
  // The text with its "%s" marks replaced by the values in order; marks without a value
  // are left as they are. Values are inserted verbatim, never read as marks themselves.
  static QString fill(const QString& text, const QStringList& values);

  // "Подключение" / "Вы хотите подключить терминал в ресторане …?" / accept / cancel.
  static AlertRequest connectConfirm(const RootPayload& payload);
  // "Подключение" / "Вы хотите отключить терминал в ресторане …" / accept / cancel.
  static AlertRequest disconnectConfirm(const std::optional<RootPayload>& payload);
  // "Терминал №<iiko terminal id> в ресторане <name>", "" for each value without a pairing.
  static QString statusMessage(const std::optional<RootPayload>& payload);

  // The value that the accept buttons of both confirmations close with.
  static QString confirmResult() { return QStringLiteral("true"); }
};
