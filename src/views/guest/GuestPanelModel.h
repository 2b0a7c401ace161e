#pragma once

#include "support/tools/ToolsEventBus.h"

#include <QObject>

struct AppContext;
struct Order;
struct Loyalty;

// Base of the guest panels' view models: reads the context holder again on every new
// context and design update and tells the view through rebuilt().
class GuestPanelModel : public QObject {
  Q_OBJECT
  Q_PROPERTY(int revision READ revision NOTIFY rebuilt)

 public:
  explicit GuestPanelModel(QObject* parent = nullptr);

  int revision() const { return revision_; }
  // Reads the current context again.
  Q_INVOKABLE void refresh();

 signals:
  void rebuilt();

 protected:
  virtual void read() = 0;

  // The current order, or nullptr.
  static const Order* currentOrder();
  // The current order's loyalty block, or an all-default one.
  static const Loyalty& currentLoyalty();
  // The text upper-cased when the design asks for capitals.
  static QString upperIfDesign(const QString& text);

 private:
  ScopedSubscription contextSubscription_;
  ScopedSubscription designSubscription_;
  int revision_ = 0;
};
