#pragma once

#include "branding/design/Design.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The staff and alert dialogs: their texts, errors and surfaces.
// Read in QML as Looks.dialog; every value follows the design's changes.
class DialogLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Read through Looks.dialog")
  Q_PROPERTY(QColor box READ box NOTIFY changed)
  Q_PROPERTY(QColor text READ text NOTIFY changed)
  Q_PROPERTY(QColor error READ error NOTIFY changed)
  Q_PROPERTY(QFont errorLineFont READ errorLineFont NOTIFY changed)
  Q_PROPERTY(QFont titleFont READ titleFont NOTIFY changed)
  Q_PROPERTY(QFont messageFont READ messageFont NOTIFY changed)
  Q_PROPERTY(QFont debugFont READ debugFont NOTIFY changed)
  Q_PROPERTY(QColor pinError READ pinError NOTIFY changed)
  Q_PROPERTY(QColor pinPending READ pinPending NOTIFY changed)
  Q_PROPERTY(bool errorLabelBelowTitle READ errorLabelBelowTitle NOTIFY changed)
  Q_PROPERTY(bool secondaryOutlined READ secondaryOutlined NOTIFY changed)

 public:
  explicit DialogLook(const Design& design, QObject* parent = nullptr);

  // The dialog's box over the dimmed screen.
  QColor box() const;
  // Titles, messages, the PIN dots and typed positions.
  QColor text() const;
  // An alert's error label and debug block.
  QColor error() const;
  // The line under a code field: "wrong code" or a lockout's countdown.
  QFont errorLineFont() const;
  // A dialog's title.
  QFont titleFont() const;
  // A dialog's message, an alert's error label and its button's countdown.
  QFont messageFont() const;
  // An alert's debug block.
  QFont debugFont() const;
  // The PIN dialog's error line.
  QColor pinError() const;
  // The PIN underline segments not reached yet.
  QColor pinPending() const;
  // An alert's error label: under the title, left-aligned; otherwise centred above it.
  bool errorLabelBelowTitle() const;
  // An alert's second button: outlined in the text colour; otherwise a primary button.
  bool secondaryOutlined() const;

 signals:
  void changed();

 private:
  const Design& d_;
};
