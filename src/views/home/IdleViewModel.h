#pragma once

#include "support/tools/ToolsEventBus.h"
#include "support/utils/Clock.h"
#include "views/common/ViewServices.h"
#include "views/common/WindowGate.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <memory>

// The idle slideshow over the greeting pictures: an endless row of pages where page k
// shows picture k mod n. While the view is active a periodic tick slides one page on;
// the view reports the pager's position so the shown index follows the slide. A picture
// that fails is listed as failed once and the screen is rebuilt without it.
class IdleViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(ViewServices* services READ services WRITE setServices NOTIFY servicesChanged REQUIRED)
  Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
  Q_PROPERTY(int count READ count NOTIFY imagesChanged)
  Q_PROPERTY(QStringList urls READ urls NOTIFY imagesChanged)
  Q_PROPERTY(int page READ page NOTIFY pageMoved)
  Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentIndexChanged)

 public:
  static constexpr std::chrono::seconds advancePeriod{6};
  static constexpr std::chrono::milliseconds slideTime{500};

  explicit IdleViewModel(QObject* parent = nullptr);

  ViewServices* services() const { return services_; }
  void setServices(ViewServices* services);

  bool active() const { return active_; }
  void setActive(bool active);
  int count() const { return static_cast<int>(urls_.size()); }
  const QStringList& urls() const { return urls_; }
  int page() const { return page_; }
  int currentIndex() const { return currentIndex_; }

  // The picture URL and the image source of an endless page index.
  Q_INVOKABLE QString urlAt(int page) const;
  Q_INVOKABLE QString sourceAt(int page) const;
  // The pager's position in pages, fractional while sliding.
  Q_INVOKABLE void setPosition(double position);
  // A picture could not be shown.
  Q_INVOKABLE void imageFailed(const QString& url, const QString& error);
  // One auto-advance step (the timer's tick).
  void advance();

 signals:
  void servicesChanged();
  void activeChanged();
  void imagesChanged();
  void currentIndexChanged();
  // The pager goes to page: at once (a jump) or with the slide animation.
  void pageMoved(int page, bool animated);

 private:
  void reload();
  void moveTo(int page, bool animated);
  void updateCurrentIndex();
  void precache();

  Clock& clock_;
  QPointer<ViewServices> services_;
  ScopedSubscription contextSubscription_;
  ScopedSubscription failedSubscription_;
  std::unique_ptr<ClockTimer> timer_;
  // A released slideshow takes no more contexts or ticks.
  WindowGate gate_;
  QStringList urls_;
  bool active_ = false;
  int page_ = 0;
  double position_ = 0;
  int currentIndex_ = 0;
};
