#pragma once

#include "support/tools/ToolsEventBus.h"
#include "support/utils/Clock.h"
#include "views/common/ViewServices.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>

// What the home screen shows, chosen again on every rebuild (a new context, a design
// update, a rescale): the idle slideshow, or the two columns with the guest panel, the
// promotion bar, the order and the payment notice on top. Also the hidden service
// controls that a double tap shows for five seconds.
class HomeViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(ViewServices* services READ services WRITE setServices NOTIFY servicesChanged REQUIRED)
  Q_PROPERTY(bool idle READ idle NOTIFY rebuilt)
  Q_PROPERTY(bool waiting READ waiting NOTIFY rebuilt)
  Q_PROPERTY(bool portrait READ portrait NOTIFY viewSizeChanged)
  Q_PROPERTY(bool clientKnown READ clientKnown NOTIFY rebuilt)
  Q_PROPERTY(bool showPromoBar READ showPromoBar NOTIFY rebuilt)
  Q_PROPERTY(bool showPaymentNotice READ showPaymentNotice NOTIFY rebuilt)
  Q_PROPERTY(int leftFlex READ leftFlex NOTIFY rebuilt)
  Q_PROPERTY(int rightFlex READ rightFlex NOTIFY rebuilt)
  Q_PROPERTY(int revision READ revision NOTIFY rebuilt)
  Q_PROPERTY(bool serviceControlsVisible READ serviceControlsVisible NOTIFY serviceControlsVisibleChanged)
  Q_PROPERTY(bool welcome READ welcome NOTIFY screenChanged)
  Q_PROPERTY(bool columnsShown READ columnsShown NOTIFY screenChanged)
  Q_PROPERTY(double viewWidth READ viewWidth WRITE setViewWidth NOTIFY viewSizeChanged)
  Q_PROPERTY(double viewHeight READ viewHeight WRITE setViewHeight NOTIFY viewSizeChanged)

 public:
  static constexpr std::chrono::seconds serviceControlsTime{5};

  explicit HomeViewModel(QObject* parent = nullptr);
  ~HomeViewModel() override;

  ViewServices* services() const { return services_; }
  void setServices(ViewServices* services);

  bool idle() const { return idle_; }
  // No context has arrived yet: the welcome screen, not an empty order.
  bool waiting() const { return waiting_; }
  // Taller than wide: the order above the guest column, each the full width.
  bool portrait() const { return viewHeight_ > viewWidth_; }
  bool clientKnown() const { return clientKnown_; }
  bool showPromoBar() const { return showPromoBar_; }
  bool showPaymentNotice() const { return showPaymentNotice_; }
  int leftFlex() const;
  int rightFlex() const;
  int revision() const { return revision_; }
  bool serviceControlsVisible() const { return serviceControlsVisible_; }
  // Before the first context: the brand's welcome, unless a double tap shows the columns
  // with the service controls for as long as those are shown.
  bool welcome() const { return waiting_ && !serviceControlsVisible_; }
  // The guest and order columns: neither the slideshow nor the welcome.
  bool columnsShown() const { return !idle_ && !welcome(); }
  double viewWidth() const { return viewWidth_; }
  double viewHeight() const { return viewHeight_; }
  void setViewWidth(double width);
  void setViewHeight(double height);

  // Chooses what to show from the context holder and tells the view.
  Q_INVOKABLE void rebuild();
  // A double tap on the two-column screen.
  Q_INVOKABLE void doubleTap();
  // The settings icon: the PIN dialog (unless the terminal set an empty PIN; refused when
  // no PIN exists), then the pairing dialog when unpaired, else the status dialog.
  Q_INVOKABLE void openSettings();
  // The debug icon: the same PIN step, then the service screen.
  Q_INVOKABLE void openDebug();

 signals:
  void servicesChanged();
  void rebuilt();
  void serviceControlsVisibleChanged();
  // The welcome or the columns may have changed (after a rebuild or a double tap).
  void screenChanged();
  void viewSizeChanged();

 private:
  void setServiceControlsVisible(bool visible);
  // Runs next once the settings PIN was entered right (at once when the terminal set an
  // empty PIN); a dismissed or closed PIN dialog runs nothing, and without any PIN the
  // path is refused with a notice.
  void afterSettingsPin(std::function<void()> next);
  void subscribe();
  void unsubscribe();
  bool wideScreen() const;

  Clock& clock_;
  QPointer<ViewServices> services_;
  ScopedSubscription contextSubscription_;
  ScopedSubscription failedImagesSubscription_;
  ScopedSubscription designSubscription_;
  int scaleListener_ = 0;
  std::unique_ptr<ClockTimer> hideTimer_;
  bool idle_ = false;
  bool waiting_ = false;
  bool clientKnown_ = false;
  bool showPromoBar_ = false;
  bool showPaymentNotice_ = false;
  bool serviceControlsVisible_ = false;
  double viewWidth_ = 0;
  double viewHeight_ = 0;
  int revision_ = 0;
};
