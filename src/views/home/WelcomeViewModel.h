#pragma once

#include "views/common/ViewServices.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The welcome screen before the first order context arrives: the brand's logo and a
// greeting, in place of an empty order. The logo is the picture the design names as its
// splash or header logo when the bundle holds it, else the built-in mark.
class WelcomeViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(ViewServices* services READ services WRITE setServices NOTIFY changed REQUIRED)
  Q_PROPERTY(QString greeting READ greeting NOTIFY changed)
  Q_PROPERTY(QString logoAsset READ logoAsset NOTIFY changed)
  Q_PROPERTY(QString logoSource READ logoSource NOTIFY changed)

 public:
  static constexpr const char* builtInLogo = "assets/images/brand_logo.svg";

  explicit WelcomeViewModel(QObject* parent = nullptr);

  ViewServices* services() const { return services_; }
  void setServices(ViewServices* services);
  const QString& greeting() const { return greeting_; }
  // The built-in mark (drawn in the look's colour), or empty when the brand has its own.
  const QString& logoAsset() const { return logoAsset_; }
  // The brand's own logo as an image source, or empty.
  const QString& logoSource() const { return logoSource_; }

 signals:
  void changed();

 private:
  void read();

  QPointer<ViewServices> services_;
  QString greeting_;
  QString logoAsset_;
  QString logoSource_;
};
