#pragma once

#include "branding/design/Design.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The screen's own colours: the window, the home screen and the idle background, the grey surround of panels.
// Read in QML as Looks.screen; every value follows the design's changes.
class ScreenLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Read through Looks.screen")
  Q_PROPERTY(QColor background READ background NOTIFY changed)
  Q_PROPERTY(QColor surround READ surround NOTIFY changed)
  Q_PROPERTY(QColor welcomeText READ welcomeText NOTIFY changed)
  Q_PROPERTY(QColor welcomeLogo READ welcomeLogo NOTIFY changed)
  Q_PROPERTY(QFont welcomeFont READ welcomeFont NOTIFY changed)

 public:
  explicit ScreenLook(const Design& design, QObject* parent = nullptr);

  // Behind everything: the window, the home screen, the slideshow.
  QColor background() const;
  // The light grey around panels and cards.
  QColor surround() const;
  // The welcome screen before the first order: its greeting and the built-in logo, on the
  // background.
  QColor welcomeText() const;
  QColor welcomeLogo() const;
  QFont welcomeFont() const;

 signals:
  void changed();

 private:
  const Design& d_;
};
