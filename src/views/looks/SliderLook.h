#pragma once

#include "branding/design/Design.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The slide indicators of the slideshow and the promotion bar.
// Read in QML as Looks.slider; every value follows the design's changes.
class SliderLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Read through Looks.slider")
  Q_PROPERTY(QColor background READ background NOTIFY changed)
  Q_PROPERTY(double dotsRadius READ dotsRadius NOTIFY changed)
  Q_PROPERTY(QColor currentDot READ currentDot NOTIFY changed)
  Q_PROPERTY(QColor otherDot READ otherDot NOTIFY changed)
  Q_PROPERTY(double otherDotSize READ otherDotSize NOTIFY changed)
  Q_PROPERTY(double otherDotBorder READ otherDotBorder NOTIFY changed)
  Q_PROPERTY(QColor otherDotBorderColor READ otherDotBorderColor NOTIFY changed)
  Q_PROPERTY(bool roundDots READ roundDots NOTIFY changed)
  Q_PROPERTY(QFont badgeStyle READ badgeStyle NOTIFY changed)
  Q_PROPERTY(QColor badgeText READ badgeText NOTIFY changed)

 public:
  explicit SliderLook(const Design& design, QObject* parent = nullptr);

  // The plate under the dots and the badge's pill.
  QColor background() const;
  double dotsRadius() const;
  QColor currentDot() const;
  // The fill of the other dots (transparent where they are rings).
  QColor otherDot() const;
  // The other dots' side; the current dot is always 10.
  double otherDotSize() const;
  double otherDotBorder() const;
  QColor otherDotBorderColor() const;
  // Circles, or squares.
  bool roundDots() const;
  // The badge's "3 / 7".
  QFont badgeStyle() const;
  QColor badgeText() const;

 signals:
  void changed();

 private:
  const Design& d_;
};
