#include "tools/pos-sim/SimCodeThrottle.h"

#include <algorithm>

std::optional<int> SimCodeThrottle::retryAfter(const QString& client, qint64 nowMs) {
  forgetOld(client, nowMs);
  const auto it = wrongCodes_.constFind(client);
  if (it == wrongCodes_.constEnd() || it->size() < kMaxWrongCodes) return std::nullopt;
  const qint64 waitMs = it->at(it->size() - kMaxWrongCodes) + kWindowMs - nowMs;
  return static_cast<int>(std::max<qint64>(1, (waitMs + 999) / 1000));
}

void SimCodeThrottle::wrongCode(const QString& client, qint64 nowMs) {
  forgetOld(client, nowMs);
  wrongCodes_[client].append(nowMs);
}

void SimCodeThrottle::forgetOld(const QString& client, qint64 nowMs) {
  auto it = wrongCodes_.find(client);
  if (it == wrongCodes_.end()) return;
  while (!it->isEmpty() && it->constFirst() + kWindowMs <= nowMs) it->removeFirst();
  if (it->isEmpty()) wrongCodes_.erase(it);
}
