#pragma once

#include "app/services/design/ServiceDisplayScale.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// The display-scale units for QML: a size of N design units is N * Units.sw wide,
// N * Units.sh high (in a portrait window as many pixels as N * Units.sw), a font of N is
// N * Units.sf. The root window reports its size
// through update(); every binding that reads the factors follows a rescale. The engine's
// instance reads the display scale of the engine's ViewServices.
class Units : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(double sw READ sw NOTIFY changed)
  Q_PROPERTY(double sh READ sh NOTIFY changed)
  Q_PROPERTY(double sf READ sf NOTIFY changed)
  Q_PROPERTY(bool wideScreen READ wideScreen NOTIFY changed)
  Q_PROPERTY(bool portrait READ portrait NOTIFY changed)
  // No text a guest reads is drawn smaller, in pixels: the floor of every fitted text.
  Q_PROPERTY(int minimumTextSize READ minimumTextSize CONSTANT)

 public:
  // Without a display scale (a view on its own) the factors stay those of the base size.
  explicit Units(ServiceDisplayScale* scale, QObject* parent = nullptr);
  ~Units() override;
  static Units* create(QQmlEngine* engine, QJSEngine* scripts);

  double sw() const;
  double sh() const;
  double sf() const;
  bool wideScreen() const;
  // Taller than the square design by more than a fifth: the panels are stacked.
  bool portrait() const;
  static constexpr double portraitStretch = 1.2;
  int minimumTextSize() const;

  // The window's logical size and pixel ratio changed.
  Q_INVOKABLE void update(double width, double height, double devicePixelRatio);

 signals:
  void changed();

 private:
  ServiceDisplayScale ownScale_;
  ServiceDisplayScale* scale_;
  int listener_ = 0;
};
