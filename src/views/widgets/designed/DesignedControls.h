#pragma once

#include "support/tools/ToolsEventBus.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The designed controls' look for the active preset and theme, worked out from the
// effective design: button colours and radius, the progress overlay's tone and image, the
// default icon colour and the shimmer colours. Follows every design update.
class DesignedControls : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(double buttonRadius READ buttonRadius NOTIFY changed)
  Q_PROPERTY(QColor primaryBackground READ primaryBackground NOTIFY changed)
  Q_PROPERTY(QColor primaryBackgroundDisabled READ primaryBackgroundDisabled NOTIFY changed)
  Q_PROPERTY(QColor primaryText READ primaryText NOTIFY changed)
  Q_PROPERTY(QColor primaryTextDisabled READ primaryTextDisabled NOTIFY changed)
  Q_PROPERTY(QColor primaryDisabledCover READ primaryDisabledCover NOTIFY changed)
  Q_PROPERTY(QColor preloaderTone READ preloaderTone NOTIFY changed)
  Q_PROPERTY(QString preloaderImage READ preloaderImage NOTIFY changed)
  Q_PROPERTY(bool preloaderHidden READ preloaderHidden NOTIFY changed)
  Q_PROPERTY(QColor iconColor READ iconColor NOTIFY changed)
  Q_PROPERTY(QColor shimmerLow READ shimmerLow NOTIFY changed)
  Q_PROPERTY(QColor shimmerHigh READ shimmerHigh NOTIFY changed)
  Q_PROPERTY(QColor barrier READ barrier CONSTANT)

 public:
  explicit DesignedControls(QObject* parent = nullptr);

  double buttonRadius() const { return buttonRadius_; }
  QColor primaryBackground() const { return primaryBackground_; }
  QColor primaryBackgroundDisabled() const { return primaryBackgroundDisabled_; }
  QColor primaryText() const { return primaryText_; }
  QColor primaryTextDisabled() const { return primaryTextDisabled_; }
  QColor primaryDisabledCover() const { return primaryDisabledCover_; }
  QColor preloaderTone() const { return preloaderTone_; }
  // The brand's progress image as a URL; empty for the built-in four-dot animation.
  QString preloaderImage() const { return preloaderImage_; }
  // The brand names a vector or bitmap progress image that is not in the assets: show nothing.
  bool preloaderHidden() const { return preloaderHidden_; }
  QColor iconColor() const { return iconColor_; }
  QColor shimmerLow() const { return shimmerLow_; }
  QColor shimmerHigh() const { return shimmerHigh_; }
  QColor barrier() const { return QColor(0, 0, 0, 128); }

  // The text in capitals when the design asks for them.
  Q_INVOKABLE QString caps(const QString& text) const;
  Q_INVOKABLE void refresh();

 signals:
  void changed();

 private:
  void readPreloader();

  ScopedSubscription subscription_;
  double buttonRadius_ = 4;
  QColor primaryBackground_, primaryBackgroundDisabled_, primaryText_, primaryTextDisabled_, primaryDisabledCover_;
  QColor preloaderTone_, iconColor_, shimmerLow_, shimmerHigh_;
  QString preloaderImage_;
  bool preloaderHidden_ = false;
};
