#pragma once

#include "tools/pos-sim/SimBroker.h"
#include "tools/pos-sim/SimJson.h"

#include <QDateTime>
#include <QList>
#include <QObject>

class SimFaults;

// A display known to the terminals service: connected once, with its own queue.
struct SimDisplay {
  QString terminalId;
  QString componentKey;
  SimBrokerAccount account;
  bool subscribed = false;
};

// The POS plugin: holds the terminal's current order context and publishes it, addressed
// to every connected display, with the publishing faults applied.
class SimPlugin : public QObject {
 public:
  SimPlugin(SimBroker* broker, SimFaults* faults, QObject* parent = nullptr);

  void addDisplay(const SimDisplay& display);
  void markSubscribed(const QString& terminalId, const QString& componentKey);
  const QList<SimDisplay>& displays() const { return displays_; }

  const Json& currentContext() const { return context_; }
  // Replaces the current context and sends it as a "create_task" / "vistel_update_context"
  // message; returns how many displays it was addressed to (0 while publishing is stopped).
  int publishContext(const Json& context);
  int publishConfigUpdate(const Json& data);
  // Sends the body unchanged to every display's queue, faults or not.
  int publishRaw(const QByteArray& body);

 private:
  QByteArray createTask(const SimDisplay& display, const Json& context, const QDateTime& createdAt) const;
  void send(const SimDisplay& display, const QByteArray& body);

  SimBroker* broker_;
  SimFaults* faults_;
  QList<SimDisplay> displays_;
  Json context_;  // null until the first context
  QList<QPair<SimDisplay, QByteArray>> held_;  // messages kept back to arrive out of order
};
