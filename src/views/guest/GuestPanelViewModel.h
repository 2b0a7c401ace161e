#pragma once

#include "app/models/context/RoundingRule.h"
#include "support/tools/ToolsEventBus.h"
#include "views/common/ViewServices.h"
#include "views/common/WindowGate.h"

#include <QObject>
#include <QPointer>

struct AppContext;
struct Order;
struct Loyalty;

// Base of the guest panels' view models: reads the context holder again on every new
// context and design update and tells the view through rebuilt(). Reads nothing until it
// has its services.
class GuestPanelViewModel : public QObject {
  Q_OBJECT
  Q_PROPERTY(ViewServices* services READ services WRITE setServices NOTIFY servicesChanged REQUIRED)
  Q_PROPERTY(int revision READ revision NOTIFY rebuilt)

 public:
  explicit GuestPanelViewModel(QObject* parent = nullptr);

  ViewServices* services() const { return services_; }
  void setServices(ViewServices* services);
  int revision() const { return revision_; }
  // Reads the current context again.
  Q_INVOKABLE void refresh();

 signals:
  void servicesChanged();
  void rebuilt();

 protected:
  virtual void read() = 0;

  // The current order, or nullptr.
  const Order* currentOrder() const;
  // The current context's rule for rounding the total (down without a context).
  RoundingRule currentRoundingRule() const;
  // The current order's loyalty block, or an all-default one.
  const Loyalty& currentLoyalty() const;
  // The text upper-cased when the design asks for capitals.
  QString upperIfDesign(const QString& text) const;

 private:
  QPointer<ViewServices> services_;
  ScopedSubscription contextSubscription_;
  ScopedSubscription designSubscription_;
  // A released panel takes no more contexts or designs.
  WindowGate gate_;
  int revision_ = 0;
};
