#pragma once

#include "support/libs/json/JsonReader.h"
#include "support/utils/Clock.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <chrono>
#include <deque>
#include <map>

// Keeps a burst of failures from becoming a burst of reports: one report per kind of failure
// a minute, sixty an hour in all, and one per key (a picture's address) for the run. What it
// holds back is counted until the next report carries the counts. Times are steady-clock
// times, so setting the wall clock neither holds a kind back for hours nor lets a burst out.
class SentryThrottle {
 public:
  static constexpr std::chrono::seconds perFingerprint{60};
  static constexpr std::chrono::seconds window{3600};
  static constexpr int maxPerWindow = 60;
  // Keys remembered for the run; beyond that a new key counts as seen.
  static constexpr int maxKeys = 10000;
  // Kinds counted one by one in the held-back counts; the rest are summed under "other".
  static constexpr int maxCountedKinds = 30;

  // The kind of a failure: the exception's type and text (else the message) without digits,
  // so that the same failure with another id, port or count is the same kind.
  static QString fingerprint(const Json& event);

  // Whether a report of this kind may go now; when not, it is counted as held back.
  bool admit(const QString& fingerprint, SteadyTime now);
  // False, and counted as held back, when the key came before in this run.
  bool firstFor(const QString& key, const QString& fingerprint, SteadyTime now);
  // A report that was let through but could not be queued.
  void hold(const QString& fingerprint, SteadyTime now);

  int heldBack() const { return held_; }
  // {"reports": N, "since": time, "by_fingerprint": {...}}, or null when nothing was held
  // back; counting starts anew. "since" is told on the wall clock of now.
  Json takeHeldBack(const QDateTime& wallNow, SteadyTime now);

 private:
  void forgetBefore(SteadyTime now);

  QHash<QString, SteadyTime> lastAdmitted_;
  std::deque<SteadyTime> admitted_;
  QSet<QString> keys_;
  int held_ = 0;
  SteadyTime heldSince_;
  std::map<QString, int> heldByKind_;
};
