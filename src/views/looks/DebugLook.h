#pragma once

#include "branding/design/Design.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The staff debug overlay.
// Read in QML as Looks.debug; every value follows the design's changes.
class DebugLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Read through Looks.debug")

 public:
  explicit DebugLook(const Design& design, QObject* parent = nullptr);

 signals:
  void changed();

 private:
  const Design& d_;
};
