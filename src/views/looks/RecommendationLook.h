#pragma once

#include "branding/design/Design.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The recommended dishes.
// Read in QML as Looks.recommendation; every value follows the design's changes.
class RecommendationLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Read through Looks.recommendation")

 public:
  explicit RecommendationLook(const Design& design, QObject* parent = nullptr);

 signals:
  void changed();

 private:
  const Design& d_;
};
