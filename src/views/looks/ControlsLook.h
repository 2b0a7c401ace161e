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

 public:
  explicit ControlsLook(const Design& design, QObject* parent = nullptr);

 signals:
  void changed();

 private:
  const Design& d_;
};
