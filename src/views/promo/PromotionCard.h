#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// One promotion page as its card shows it.
struct PromotionCard {
  Q_GADGET
  QML_VALUE_TYPE(promotionCard)
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(QStringList tags MEMBER tags)
  // The tags upper-cased when the design says so.
  Q_PROPERTY(QStringList casedTags MEMBER casedTags)
  Q_PROPERTY(QString imageUrl MEMBER imageUrl)
  // The picture through the image cache.
  Q_PROPERTY(QString imageSource MEMBER imageSource)
  // The only promotion of the bar: the basic card leaves out the room for the indicator.
  Q_PROPERTY(bool isSingle MEMBER isSingle)

 public:
  QString name;
  QStringList tags;
  QStringList casedTags;
  QString imageUrl;
  QString imageSource;
  bool isSingle = false;

  bool operator==(const PromotionCard&) const = default;
};
