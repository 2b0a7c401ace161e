#pragma once

#include "support/tools/ToolsEventBus.h"
#include "views/common/ViewServices.h"
#include "views/common/WindowGate.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The picture of a brand placeholder setting ("promotion_banner_placeholder",
// "dish_placeholder"): the bundled asset of the setting's file name, or, while a build
// configuration loaded from a debug URL is in use, the picture on that backend's host.
// Without the setting (or without such an asset) the view draws its built-in picture.
class PlaceholderViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(ViewServices* services READ services WRITE setServices NOTIFY servicesChanged REQUIRED)
  Q_PROPERTY(QString settingKey READ settingKey WRITE setSettingKey NOTIFY changed)
  Q_PROPERTY(bool configured READ configured NOTIFY changed)
  Q_PROPERTY(QString source READ source NOTIFY changed)
  // The built-in picture: the preset's promotion picture, or the dish drawing.
  Q_PROPERTY(QString fallbackSource READ fallbackSource NOTIFY changed)

 public:
  explicit PlaceholderViewModel(QObject* parent = nullptr);

  ViewServices* services() const { return services_; }
  void setServices(ViewServices* services);
  const QString& settingKey() const { return settingKey_; }
  void setSettingKey(const QString& key);
  bool configured() const { return !source_.isEmpty(); }
  const QString& source() const { return source_; }
  QString fallbackSource() const;

 signals:
  void servicesChanged();
  void changed();

 private:
  void refresh();
  // The value of the setting in the effective design.
  std::optional<QString> setting() const;
  // The debug backend's host while its configuration is in use, else empty.
  QString debugHost() const;

  QPointer<ViewServices> services_;
  ScopedSubscription designSubscription_;
  // A released placeholder takes no more designs.
  WindowGate gate_;
  QString settingKey_;
  QString source_;
};
