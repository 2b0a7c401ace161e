#pragma once

#include "support/tools/ToolsEventBus.h"
#include "support/utils/Clock.h"
#include "views/common/ViewServices.h"

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <memory>

class ToolsFigma;

// The mockup overlay over every page: while switched on, the Figma frame's picture lies
// over the content at the chosen top offset and opacity, with a control panel below.
class FigmaOverlayViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(ViewServices* services READ services WRITE setServices NOTIFY servicesChanged REQUIRED)
  Q_PROPERTY(bool enabled READ enabled NOTIFY updated)
  Q_PROPERTY(bool loading READ loading NOTIFY updated)
  Q_PROPERTY(QString error READ error NOTIFY updated)
  Q_PROPERTY(QUrl image READ image NOTIFY updated)
  Q_PROPERTY(bool hasImage READ hasImage NOTIFY updated)
  Q_PROPERTY(double topOffset READ topOffset WRITE setTopOffset NOTIFY topOffsetChanged)
  Q_PROPERTY(double opacity READ opacity WRITE setOpacity NOTIFY opacityChanged)
  Q_PROPERTY(QString opacityText READ opacityText NOTIFY opacityChanged)
  Q_PROPERTY(bool expanded READ expanded WRITE setExpanded NOTIFY expandedChanged)
  Q_PROPERTY(double minOffset READ minOffset CONSTANT)
  Q_PROPERTY(double maxOffset READ maxOffset CONSTANT)

 public:
  static constexpr double kMinOffset = -2000;
  static constexpr double kMaxOffset = 4000;
  static constexpr double kStep = 0.1;
  static constexpr double kHoldStep = 0.2;
  static constexpr std::chrono::milliseconds kHoldDelay{500};
  static constexpr std::chrono::milliseconds kHoldPeriod{15};

  explicit FigmaOverlayViewModel(QObject* parent = nullptr);
  ~FigmaOverlayViewModel() override;

  ViewServices* services() const { return services_; }
  // Follows the mockup's updates from here on.
  void setServices(ViewServices* services);
  bool enabled() const;
  bool loading() const;
  QString error() const;
  QUrl image() const;
  bool hasImage() const;
  double topOffset() const { return topOffset_; }
  void setTopOffset(double offset);
  double opacity() const { return opacity_; }
  void setOpacity(double opacity);
  QString opacityText() const { return QString::number(opacity_, 'f', 2); }
  bool expanded() const { return expanded_; }
  double minOffset() const { return kMinOffset; }
  double maxOffset() const { return kMaxOffset; }
  void setExpanded(bool expanded);

  // A lower (-1) or raise (+1) button: a short press moves by 0.1; held for 500 ms it
  // moves by 0.2 every 15 ms until released.
  Q_INVOKABLE void pressOffset(int direction);
  Q_INVOKABLE void releaseOffset();

 signals:
  void servicesChanged();
  void updated();
  void topOffsetChanged();
  void opacityChanged();
  void expandedChanged();

 private:
  ToolsFigma* figma() const;

  ViewServices* services_ = nullptr;
  Clock& clock_;
  ScopedSubscription subscription_;
  double topOffset_ = 0;
  double opacity_ = 0.7;
  bool expanded_ = true;
  int direction_ = 0;
  bool holding_ = false;
  std::unique_ptr<ClockTimer> holdTimer_;
  std::unique_ptr<ClockTimer> repeatTimer_;
};
