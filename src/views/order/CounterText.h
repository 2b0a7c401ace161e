#pragma once

#include "support/utils/MoneyFormat.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The number text of an animated counter between two targets, in the form the view models
// give its exact text at rest (MoneyFormat::fixedPlaces).
class CounterText : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(QString separator READ separator CONSTANT)

 public:
  using QObject::QObject;

  QString separator() const { return MoneyFormat::groupSeparator; }
  Q_INVOKABLE QString format(double value, int decimals, const QString& separator) const;
};
