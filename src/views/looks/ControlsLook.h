#pragma once

#include "branding/design/Design.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The designed controls: buttons, fields, dividers, the progress indicator.
// Read in QML as Looks.controls; every value follows the design's changes.
class ControlsLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Read through Looks.controls")
  Q_PROPERTY(QFont buttonFont READ buttonFont NOTIFY changed)
  Q_PROPERTY(QColor secondaryBorder READ secondaryBorder NOTIFY changed)
  Q_PROPERTY(QColor divider READ divider NOTIFY changed)
  Q_PROPERTY(QFont fieldFont READ fieldFont NOTIFY changed)
  Q_PROPERTY(QColor fieldText READ fieldText NOTIFY changed)
  Q_PROPERTY(QColor fieldHint READ fieldHint NOTIFY changed)
  Q_PROPERTY(QColor fieldUnderline READ fieldUnderline NOTIFY changed)
  Q_PROPERTY(QColor fieldFocus READ fieldFocus NOTIFY changed)
  Q_PROPERTY(QColor fieldError READ fieldError NOTIFY changed)
  Q_PROPERTY(QColor fieldLabel READ fieldLabel NOTIFY changed)
  Q_PROPERTY(QFont fieldLabelFont READ fieldLabelFont NOTIFY changed)
  Q_PROPERTY(QColor progressDot READ progressDot NOTIFY changed)
  Q_PROPERTY(bool roundProgressDots READ roundProgressDots NOTIFY changed)

 public:
  explicit ControlsLook(const Design& design, QObject* parent = nullptr);

  // The label of primary and secondary buttons.
  QFont buttonFont() const;
  // The outline and text of a secondary button unless it is given others.
  QColor secondaryBorder() const;
  // Dividers unless given another colour.
  QColor divider() const;

  // An underlined field: what is typed and its hint.
  QFont fieldFont() const;
  QColor fieldText() const;
  QColor fieldHint() const;
  // The underline at rest, with the keyboard focus, and with an error (also the error label).
  QColor fieldUnderline() const;
  QColor fieldFocus() const;
  QColor fieldError() const;
  // The label above a field.
  QColor fieldLabel() const;
  QFont fieldLabelFont() const;

  // The four turning dots of the built-in progress indicator.
  QColor progressDot() const;
  bool roundProgressDots() const;

 signals:
  void changed();

 private:
  const Design& d_;
};
