#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// Throttles pairing-code guessing the way the real payloads service does: once a client
// (one address) sent 10 wrong codes within a minute, every call of it is answered 429 with
// Retry-After until the oldest of those codes is a minute old.
class SimCodeThrottle {
 public:
  static constexpr int kMaxWrongCodes = 10;
  static constexpr qint64 kWindowMs = 60000;

  // Whole seconds the client must wait (at least 1), or none when it may ask now.
  std::optional<int> retryAfter(const QString& client, qint64 nowMs);
  void wrongCode(const QString& client, qint64 nowMs);
  // Forgets every client's wrong codes (a fresh start for the next test).
  void clear() { wrongCodes_.clear(); }

 private:
  void forgetOld(const QString& client, qint64 nowMs);

  QHash<QString, QList<qint64>> wrongCodes_;  // client -> times of its wrong codes, oldest first
};
