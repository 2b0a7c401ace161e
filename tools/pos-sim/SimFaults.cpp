/*
 * Keeps the fault switches as plain counters and flags: apply() turns one JSON command into new
 * values, the take functions use up one count per call, and toJson() reports what is left. A
 * rejected command changes nothing, because its values are checked before they are stored. Counts
 * are set, not added, so a repeated command starts its count afresh. The delay and the stop flag
 * have no count and last until another command or reset() changes them.
 */
#include "tools/pos-sim/SimFaults.h"

namespace {

// A missing key and a value such as 5.0 or "5" both yield the fallback, so callers pick one that
// suits them: -1 for "ms" fails the range check, 1 for "count" means once.
int intOf(const Json& command, const char* key, int fallback) {
  const auto it = command.find(key);
  if (it == command.end() || !it->is_number_integer()) return fallback;
  return it->get<int>();
}

}  // namespace

const QStringList& SimFaults::serviceTargets() {
  static const QStringList targets{QStringLiteral("token"),  QStringLiteral("terminals"), QStringLiteral("tasks"), QStringLiteral("payloads"),
                                   QStringLiteral("config"), QStringLiteral("loki"),      QStringLiteral("sentry")};
  return targets;
}

void SimFaults::reset() {
  forced_.clear();
  delayMs_ = 0;
  publishingStopped_ = false;
  garbageRemaining_ = 0;
  outOfOrderRemaining_ = 0;
}

QString SimFaults::apply(const Json& command) {
  if (!command.is_object()) return QStringLiteral("a fault command is a JSON object");
  if (command.value("reset", false) == true) {
    reset();
    return {};
  }
  const QString target = SimJson::text(command, "target");
  const QString action = SimJson::text(command, "action");
  if (target == QLatin1String("delay")) {
    const int ms = intOf(command, "ms", -1);
    if (ms < 0 || ms > 600000) return QStringLiteral("\"ms\" must be an integer from 0 to 600000");
    delayMs_ = ms;
    return {};
  }
  if (target == QLatin1String("publish")) {
    const int count = intOf(command, "count", 1);
    // The count is checked for every publish action, so even "stop" is refused with a negative
    // one.
    if (count < 0) return QStringLiteral("\"count\" must not be negative");
    if (action == QLatin1String("stop")) publishingStopped_ = true;
    else if (action == QLatin1String("resume")) publishingStopped_ = false;
    else if (action == QLatin1String("garbage")) garbageRemaining_ = count;
    else if (action == QLatin1String("out-of-order")) outOfOrderRemaining_ = count;
    else return QStringLiteral("publish actions are \"stop\", \"resume\", \"garbage\" and \"out-of-order\"");
    return {};
  }
  if (!serviceTargets().contains(target))
    return QStringLiteral("unknown target [%1]; targets: %2, delay, publish").arg(target, serviceTargets().join(u", "));
  const int status = intOf(command, "status", 0);
  if (status < 100 || status > 599) return QStringLiteral("\"status\" must be an HTTP status from 100 to 599");
  const int count = intOf(command, "count", 1);
  if (count < 0) return QStringLiteral("\"count\" must not be negative");
  Forced forced{status, count, std::nullopt, {}};
  if (const auto body = command.find("body"); body != command.end()) {
    // A string goes out as its raw bytes, which allows a body that is not JSON; any other value is
    // sent as its JSON text.
    if (body->is_string()) forced.body = QByteArray::fromStdString(body->get<std::string>());
    else forced.body = SimJson::dump(*body);
  }
  if (const auto headers = command.find("headers"); headers != command.end()) {
    if (!headers->is_object()) return QStringLiteral("\"headers\" must be an object of texts");
    for (auto it = headers->begin(); it != headers->end(); ++it) {
      if (!it->is_string()) return QStringLiteral("\"headers\" must be an object of texts");
      forced.headers.append(qMakePair(QByteArray::fromStdString(it.key()), QByteArray::fromStdString(it->get<std::string>())));
    }
  }
  // Stored only once the headers have passed too. A count of 0 replaces an earlier fault with one
  // that takeForced() treats as absent, which switches the service back to its normal answers.
  forced_[target] = forced;
  return {};
}

std::optional<SimFaults::Forced> SimFaults::takeForced(const QString& target) {
  auto it = forced_.find(target);
  // Used-up entries stay in the hash, so both this test and the one in toJson() have to look at
  // the count as well.
  if (it == forced_.end() || it->remaining <= 0) return std::nullopt;
  --it->remaining;
  return *it;
}

bool SimFaults::takeGarbage() {
  if (garbageRemaining_ <= 0) return false;
  --garbageRemaining_;
  return true;
}

bool SimFaults::takeOutOfOrder() {
  if (outOfOrderRemaining_ <= 0) return false;
  --outOfOrderRemaining_;
  return true;
}

Json SimFaults::toJson() const {
  Json services = Json::object();
  for (const QString& target : serviceTargets()) {
    const auto it = forced_.find(target);
    if (it == forced_.end() || it->remaining <= 0) continue;
    services[SimJson::str(target)] = Json{{"status", it->status}, {"count", it->remaining}};
  }
  return Json{{"services", services},
              {"delay_ms", delayMs_},
              {"publishing_stopped", publishingStopped_},
              {"garbage_remaining", garbageRemaining_},
              {"out_of_order_remaining", outOfOrderRemaining_}};
}
