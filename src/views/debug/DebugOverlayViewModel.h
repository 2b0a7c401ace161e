#pragma once

#include "support/libs/debug/DebugPayload.h"
#include "views/common/ViewServices.h"
#include "views/debug/DebugDataViewModel.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

// The debug icon over a view: shown when the debug tools were enabled when the overlay was
// built, hidden for good once dragged. A tap opens the data viewer with the view's payload
// ("ScreenHome", "WidgetIdle"; no payload for other views), a long press the service screen.
class DebugOverlayViewModel : public QObject, public QQmlParserStatus {
  Q_OBJECT
  Q_INTERFACES(QQmlParserStatus)
  QML_ELEMENT
  Q_PROPERTY(ViewServices* services READ services WRITE setServices NOTIFY servicesChanged REQUIRED)
  Q_PROPERTY(bool iconShown READ iconShown NOTIFY iconShownChanged)
  Q_PROPERTY(QString payloadName READ payloadName WRITE setPayloadName NOTIFY payloadNameChanged)
  Q_PROPERTY(DebugDataViewModel* dataViewer READ dataViewer NOTIFY dataViewerChanged)

 public:
  static inline const QString serviceScreenRoute = QStringLiteral("ScreenDebug");

  explicit DebugOverlayViewModel(QObject* parent = nullptr);

  ViewServices* services() const { return services_; }
  // The icon shows when the debug tools are enabled once the overlay is built: made by QML, once
  // every binding of its tree is set (the home screen switches the tools off as it is made, in
  // whatever order the bindings run), else at once.
  void setServices(ViewServices* services);
  void classBegin() override { building_ = true; }
  void componentComplete() override;
  bool iconShown() const { return iconShown_; }
  QString payloadName() const { return payloadName_; }
  void setPayloadName(const QString& name);
  DebugDataViewModel* dataViewer() const { return dataViewer_; }

  Q_INVOKABLE void tap();
  Q_INVOKABLE void longPress();
  Q_INVOKABLE void dragStarted();
  Q_INVOKABLE void closeDataViewer();

  // The payload of a named view, none for a view that offers none.
  std::optional<DebugPayload> payloadOf(const QString& name) const;

 signals:
  void servicesChanged();
  void iconShownChanged();
  void payloadNameChanged();
  void dataViewerChanged();

 private:
  void decideIcon();

  ViewServices* services_ = nullptr;
  bool building_ = false;
  bool iconShown_ = false;
  QString payloadName_;
  QPointer<DebugDataViewModel> dataViewer_;
};
