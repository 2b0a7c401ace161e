/*
 * Keeps one context per pairing and a list of displays, and turns each publish call into one
 * broker message per targeted display. addDisplay must come first for a display to be reached, and
 * markSubscribed may then correct its pairing. The publish methods do not look at the subscribed
 * flag. The returned counts say how many displays were addressed, not how many messages the broker
 * accepted.
 */
#include "tools/pos-sim/SimPlugin.h"

#include "tools/pos-sim/SimFaults.h"
#include "tools/pos-sim/SimRandom.h"

#include <cstdio>

SimPlugin::SimPlugin(SimBroker* broker, SimFaults* faults, QStringList pluginTerminalIds, QObject* parent)
    : QObject(parent), broker_(broker), faults_(faults), pluginTerminalIds_(std::move(pluginTerminalIds)) {
  // One null context per terminal id, so a pairing index is valid in both lists or in neither.
  for (qsizetype i = 0; i < pluginTerminalIds_.size(); ++i) contexts_.append(Json());
}

void SimPlugin::addDisplay(const SimDisplay& display) {
  for (SimDisplay& known : displays_) {
    // The queue identifies a display. Adding it again refreshes the account and pairing but keeps
    // the subscribed flag.
    if (known.account.queue == display.account.queue) {
      known.account = display.account;
      known.pairing = display.pairing;
      return;
    }
  }
  displays_.append(display);
}

// The subscription names the plugin's terminal: the display is paired with that pairing.
void SimPlugin::markSubscribed(const QString& terminalId, const QString& componentKey, int pairing) {
  // The loop does not stop at the first match, so entries with the same terminal and component but
  // different queues are all marked; an unknown pair changes nothing.
  for (SimDisplay& display : displays_) {
    if (display.terminalId != terminalId || display.componentKey != componentKey) continue;
    display.subscribed = true;
    display.pairing = pairing;
  }
}

QList<SimDisplay> SimPlugin::displaysOf(int target) const {
  QList<SimDisplay> chosen;
  for (const SimDisplay& display : displays_)
    if (isTarget(display, target)) chosen.append(display);
  return chosen;
}

Json SimPlugin::contextFor(const Json& context, int pairing) const {
  const QString named = SimJson::text(context, "terminalId");
  // A context without a text "terminalId", even one that is no JSON object, passes through
  // unchanged.
  if (named.isEmpty() || !pluginTerminalIds_.contains(named)) return context;
  Json own = context;
  own["terminalId"] = SimJson::str(pluginTerminalIds_.at(pairing));
  return own;
}

// Each message gets its own id, while createdAt comes from the caller so that the messages of one
// publish share a time.
QByteArray SimPlugin::createTask(const SimDisplay& display, const Json& context, const QDateTime& createdAt) const {
  const Json message{{"method", "create_task"},
                     {"data", Json{{"id", SimJson::str(SimRandom::uuid())},
                                   {"terminal_id", SimJson::str(display.terminalId)},
                                   {"component_key", SimJson::str(display.componentKey)},
                                   {"relative_expiration", 60},
                                   {"method", "vistel_update_context"},
                                   {"payload", context},
                                   {"created_at", SimJson::str(createdAt.toString(Qt::ISODateWithMs))}}}};
  return SimJson::dump(message);
}

void SimPlugin::send(const SimDisplay& display, const QByteArray& body) {
  broker_->publish(display.account, body, [queue = display.account.queue](bool ok, const QString& error) {
    if (!ok) std::fprintf(stderr, "pos-sim: publishing to %s failed: %s\n", qPrintable(queue), qPrintable(error));
  });
}

int SimPlugin::publishContext(const Json& context, int target) {
  // Stored before the stop check, so currentContext() moves on even while nothing is sent.
  for (qsizetype pairing = 0; pairing < contexts_.size(); ++pairing)
    if (target == kEveryPairing || target == pairing) contexts_[pairing] = contextFor(context, static_cast<int>(pairing));
  if (faults_->publishingStopped()) return 0;
  const QDateTime createdAt = QDateTime::currentDateTimeUtc();
  // Asked once per publish, not per display, and after the stop check, so a stopped publish uses
  // up neither fault.
  const bool garbage = faults_->takeGarbage();
  const bool holdBack = faults_->takeOutOfOrder();
  // Emptied before the loop so that messages held back in this call wait for the next one. If A is
  // held back and B follows, B goes out first and then A, whatever target B had.
  const QList<QPair<SimDisplay, QByteArray>> released = std::exchange(held_, {});
  int addressed = 0;
  for (const SimDisplay& display : displays_) {
    if (!isTarget(display, target)) continue;
    ++addressed;
    // Each display gets the context of its own pairing, so one call can send different terminal
    // ids.
    QByteArray body = garbage ? QByteArrayLiteral("{\"method\": \"create_task\", \"data\": <not json>")
                              : createTask(display, contexts_.at(display.pairing), createdAt);
    if (holdBack) held_.append({display, body});
    else send(display, body);
  }
  // A message held back by the out-of-order fault follows the newer one.
  for (const auto& [display, body] : released) send(display, body);
  return addressed;
}

// Heeds the publishing stop, but neither uses up the garbage and out-of-order faults nor releases
// held messages.
int SimPlugin::publishConfigUpdate(const Json& data, int target) {
  if (faults_->publishingStopped()) return 0;
  int addressed = 0;
  for (const SimDisplay& display : displays_) {
    if (!isTarget(display, target)) continue;
    ++addressed;
    const Json message{{"method", "update_config"},
                       {"data", Json{{"terminal_id", SimJson::str(display.terminalId)},
                                     {"key", SimJson::str(display.componentKey)},
                                     {"data", data}}}};
    send(display, SimJson::dump(message));
  }
  return addressed;
}

int SimPlugin::publishRaw(const QByteArray& body, int target) {
  int addressed = 0;
  for (const SimDisplay& display : displays_) {
    if (!isTarget(display, target)) continue;
    ++addressed;
    send(display, body);
  }
  return addressed;
}
