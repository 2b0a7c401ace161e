/*
 * Sends task and configuration messages to every registered display through the broker, subject to
 * the publishing faults. publishContext() is where the counted faults act; publishConfigUpdate()
 * obeys only the stop switch, and publishRaw() obeys none. The returned counts are displays
 * addressed, not deliveries: a failed publish is reported on stderr only.
 */
#include "tools/pos-sim/SimPlugin.h"

#include "tools/pos-sim/SimFaults.h"
#include "tools/pos-sim/SimRandom.h"

#include <cstdio>

SimPlugin::SimPlugin(SimBroker* broker, SimFaults* faults, QObject* parent)
    : QObject(parent), broker_(broker), faults_(faults) {}

void SimPlugin::addDisplay(const SimDisplay& display) {
  for (SimDisplay& known : displays_) {
    // The queue identifies a display. Registering it again replaces only the account, so the
    // subscribed mark survives.
    if (known.account.queue == display.account.queue) {
      known.account = display.account;
      return;
    }
  }
  displays_.append(display);
}

void SimPlugin::markSubscribed(const QString& terminalId, const QString& componentKey) {
  for (SimDisplay& display : displays_)
    if (display.terminalId == terminalId && display.componentKey == componentKey) display.subscribed = true;
}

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
  // The queue name is captured by value, since display is a reference that may be gone by the time
  // the callback runs.
  broker_->publish(display.account, body, [queue = display.account.queue](bool ok, const QString& error) {
    if (!ok) std::fprintf(stderr, "pos-sim: publishing to %s failed: %s\n", qPrintable(queue), qPrintable(error));
  });
}

int SimPlugin::publishContext(const Json& context) {
  // Remembered before the stop check, so context_ is current even when nothing goes out. Returning
  // ahead of the take calls below also leaves the fault counts unspent while publishing is
  // stopped.
  context_ = context;
  if (faults_->publishingStopped()) return 0;
  const QDateTime createdAt = QDateTime::currentDateTimeUtc();
  const bool garbage = faults_->takeGarbage();
  const bool holdBack = faults_->takeOutOfOrder();
  // Emptying held_ before the loop refills it separates the last call's messages from this one's.
  // With a count of 1, context A is held, then B goes out followed by A; with a count of 2, three
  // contexts arrive as A, C, B.
  const QList<QPair<SimDisplay, QByteArray>> released = std::exchange(held_, {});
  for (const SimDisplay& display : displays_) {
    QByteArray body = garbage ? QByteArrayLiteral("{\"method\": \"create_task\", \"data\": <not json>")
                              : createTask(display, context, createdAt);
    if (holdBack) held_.append({display, body});
    else send(display, body);
  }
  // A message held back by the out-of-order fault follows the newer one.
  for (const auto& [display, body] : released) send(display, body);
  return static_cast<int>(displays_.size());
}

int SimPlugin::publishConfigUpdate(const Json& data) {
  if (faults_->publishingStopped()) return 0;
  for (const SimDisplay& display : displays_) {
    const Json message{{"method", "update_config"},
                       {"data", Json{{"terminal_id", SimJson::str(display.terminalId)},
                                     {"key", SimJson::str(display.componentKey)},
                                     {"data", data}}}};
    send(display, SimJson::dump(message));
  }
  return static_cast<int>(displays_.size());
}

int SimPlugin::publishRaw(const QByteArray& body) {
  for (const SimDisplay& display : displays_) send(display, body);
  return static_cast<int>(displays_.size());
}
