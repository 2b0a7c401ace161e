#pragma once

#include "tools/pos-sim/SimJson.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

// Requests per second of each service, over the last kWindowSeconds: what a fleet's
// displays cost the back office, in particular all at once after an outage.
class SimRequestCounter {
 public:
  static constexpr qint64 kWindowSeconds = 600;

  void count(const QString& service, qint64 nowMs);
  // {"<service>": {"total", "peak_per_second", "per_second": [[unix second, count], ...]}},
  // seconds without requests left out.
  Json toJson(qint64 nowMs) const;

 private:
  struct Service {
    qint64 total = 0;
    QList<QPair<qint64, int>> seconds;  // oldest first
  };
  QHash<QString, Service> services_;
  QStringList order_;
};
