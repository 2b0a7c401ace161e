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
  int pairing = 0;  // which of the simulator's pairings (0-based) it is paired with
};

// The POS plugins of the restaurant's terminals, one per pairing: each holds its terminal's
// current order context and publishes it, addressed to each display paired with it, with
// the publishing faults applied. Every call takes a target: one pairing (0-based), or
// kEveryPairing.
class SimPlugin : public QObject {
 public:
  static constexpr int kEveryPairing = -1;

  SimPlugin(SimBroker* broker, SimFaults* faults, QStringList pluginTerminalIds, QObject* parent = nullptr);

  void addDisplay(const SimDisplay& display);
  void markSubscribed(const QString& terminalId, const QString& componentKey, int pairing);
  const QList<SimDisplay>& displays() const { return displays_; }
  QList<SimDisplay> displaysOf(int target) const;
  int pairingOf(const QString& pluginTerminalId) const { return pluginTerminalIds_.indexOf(pluginTerminalId); }

  const Json& currentContext(int pairing = 0) const { return contexts_.at(pairing); }
  // Replaces the current context of the target and sends it as a "create_task" /
  // "vistel_update_context" message; returns how many displays it was addressed to (0 while
  // publishing is stopped). A context that names one of the simulator's terminals is sent
  // to each pairing with that pairing's terminal in its place, so one context reaches every
  // display of a fleet; any other terminal id is sent as it is.
  int publishContext(const Json& context, int target = kEveryPairing);
  int publishConfigUpdate(const Json& data, int target = kEveryPairing);
  // Sends the body unchanged to the target's queues, faults or not.
  int publishRaw(const QByteArray& body, int target = kEveryPairing);

 private:
  Json contextFor(const Json& context, int pairing) const;
  bool isTarget(const SimDisplay& display, int target) const { return target == kEveryPairing || display.pairing == target; }

  QByteArray createTask(const SimDisplay& display, const Json& context, const QDateTime& createdAt) const;
  void send(const SimDisplay& display, const QByteArray& body);

  SimBroker* broker_;
  SimFaults* faults_;
  QStringList pluginTerminalIds_;
  QList<SimDisplay> displays_;
  QList<Json> contexts_;  // per pairing; null until its first context
  QList<QPair<SimDisplay, QByteArray>> held_;  // messages kept back to arrive out of order
};
