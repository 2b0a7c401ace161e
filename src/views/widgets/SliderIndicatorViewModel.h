#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// What the slide indicator shows for a number of slides: nothing for fewer than two,
// one dot per slide up to five, else a "3 / 7" badge.
class SliderIndicatorViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int count READ count WRITE setCount NOTIFY changed)
  Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY changed)
  Q_PROPERTY(bool showDots READ showDots NOTIFY changed)
  Q_PROPERTY(bool showBadge READ showBadge NOTIFY changed)
  Q_PROPERTY(QString badgeText READ badgeText NOTIFY changed)

 public:
  static constexpr int maxDots = 5;

  explicit SliderIndicatorViewModel(QObject* parent = nullptr) : QObject(parent) {}

  int count() const { return count_; }
  void setCount(int count);
  int currentIndex() const { return currentIndex_; }
  void setCurrentIndex(int index);
  bool showDots() const { return count_ >= 2 && count_ <= maxDots; }
  bool showBadge() const { return count_ > maxDots; }
  QString badgeText() const;

  // The slide an endless pager shows at a position in pages (fractional while sliding):
  // the page under it until it is more than half way to the next, modulo the count; 0
  // without slides.
  static int shownIndex(double position, int count);

 signals:
  void changed();

 private:
  int count_ = 0;
  int currentIndex_ = 0;
};
