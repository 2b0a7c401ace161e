/*
 * Counts requests per service in one-second buckets and reports them in the order the services
 * were first seen.
 */
#include "tools/pos-sim/SimRequestCounter.h"

void SimRequestCounter::count(const QString& service, qint64 nowMs) {
  if (!services_.contains(service)) order_.append(service);
  Service& counted = services_[service];
  ++counted.total;
  const qint64 second = nowMs / 1000;
  if (!counted.seconds.isEmpty() && counted.seconds.constLast().first == second) ++counted.seconds.last().second;
  else counted.seconds.append({second, 1});
  // At second 1000 buckets up to 400 go, which leaves 401 to 1000, exactly 600 seconds.
  while (!counted.seconds.isEmpty() && counted.seconds.constFirst().first <= second - kWindowSeconds)
    counted.seconds.removeFirst();
}

Json SimRequestCounter::toJson(qint64 nowMs) const {
  const qint64 oldest = nowMs / 1000 - kWindowSeconds;
  Json all = Json::object();
  for (const QString& name : order_) {
    const Service& service = services_[name];
    Json seconds = Json::array();
    int peak = 0;
    for (const auto& [second, count] : service.seconds) {
      // count() prunes a service only when it is called again, so old buckets of a quiet one are
      // skipped here.
      if (second <= oldest) continue;
      seconds.push_back(Json::array({second, count}));
      peak = std::max(peak, count);
    }
    all[SimJson::str(name)] = Json{{"total", service.total}, {"peak_per_second", peak}, {"per_second", seconds}};
  }
  return all;
}
