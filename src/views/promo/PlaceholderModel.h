#pragma once

#include "support/tools/ToolsEventBus.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The picture of a brand placeholder setting ("promotion_banner_placeholder",
// "dish_placeholder"): the bundled asset of the setting's file name, or, while a build
// configuration loaded from a debug URL is in use, the picture on that backend's host.
// Without the setting (or without such an asset) the view draws its built-in picture.
class PlaceholderModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString settingKey READ settingKey WRITE setSettingKey NOTIFY changed)
  Q_PROPERTY(bool configured READ configured NOTIFY changed)
  Q_PROPERTY(QString source READ source NOTIFY changed)
  // The built-in picture: the preset's promotion picture, or the dish drawing.
  Q_PROPERTY(QString fallbackSource READ fallbackSource NOTIFY changed)

 public:
  explicit PlaceholderModel(QObject* parent = nullptr);

  const QString& settingKey() const { return settingKey_; }
  void setSettingKey(const QString& key);
  bool configured() const { return !source_.isEmpty(); }
  const QString& source() const { return source_; }
  QString fallbackSource() const;

 signals:
  void changed();

 private:
  void refresh();

  ScopedSubscription designSubscription_;
  QString settingKey_;
  QString source_;
};
