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

 public:
  explicit DialogLook(const Design& design, QObject* parent = nullptr);

 signals:
  void changed();

 private:
  const Design& d_;
};
