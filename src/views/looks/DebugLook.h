#pragma once

#include "branding/design/Design.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The staff debug overlay: the round bug icon over a view follows the preset, unlike the
// service pages behind it (DebugStyle).
// Read in QML as Looks.debug; every value follows the design's changes.
class DebugLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Read through Looks.debug")
  Q_PROPERTY(QColor iconFill READ iconFill NOTIFY changed)
  Q_PROPERTY(QColor iconTint READ iconTint NOTIFY changed)

 public:
  explicit DebugLook(const Design& design, QObject* parent = nullptr);

  // The circle behind the bug.
  QColor iconFill() const;
  // The bug drawn on it.
  QColor iconTint() const;

 signals:
  void changed();

 private:
  const Design& d_;
};
