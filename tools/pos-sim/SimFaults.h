#pragma once

#include "tools/pos-sim/SimJson.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

// The fault switches of the simulator: forced answers per service, a delay for every
// answer, and the plugin's publishing faults.
class SimFaults {
 public:
  static const QStringList& serviceTargets();

  // Applies one command of POST /control/fault (everything but token revocation).
  // Returns an error text for a command it does not understand.
  QString apply(const Json& command);
  void reset();

  // A forced answer: the status, and the body and headers when the command gave them.
  struct Forced {
    int status = 0;
    int remaining = 0;
    std::optional<QByteArray> body;
    QList<QPair<QByteArray, QByteArray>> headers;
  };

  // The answer the next call of the service must get, counting it down.
  std::optional<Forced> takeForced(const QString& target);
  int delayMs() const { return delayMs_; }

  bool publishingStopped() const { return publishingStopped_; }
  bool takeGarbage();
  bool takeOutOfOrder();

  Json toJson() const;

 private:
  QHash<QString, Forced> forced_;
  int delayMs_ = 0;
  bool publishingStopped_ = false;
  int garbageRemaining_ = 0;
  int outOfOrderRemaining_ = 0;
};
