#pragma once

#include "support/libs/decimal/Decimal.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The number text of an animated counter: the value rounded to a fixed number of places
// (halves away from zero) with its integer digits grouped by three.
class CounterText : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;

  // The no-break space between digit groups.
  static QString separator() { return QString(QChar(0x00A0)); }
  static QString exact(const Decimal& value, int decimals, const QString& separator = CounterText::separator());
  // For the frames between two targets; the counter ends on the exact text.
  Q_INVOKABLE QString format(double value, int decimals, const QString& separator) const;
};
