/*
 * Decides whether a failure report may go out now and tallies the ones that may not. fingerprint
 * reduces an event to the text that admit checks against its two limits, while firstFor checks a
 * key instead; both pass their refusals to hold. takeHeldBack turns the tally into JSON and clears
 * it, but leaves the admission times and remembered keys alone. Times passed in must not run
 * backwards, because old admissions are dropped from the front of a queue.
 */
#include "support/libs/sentry/SentryThrottle.h"

#include <QRegularExpression>

namespace {

QString textOf(const Json& value) {
  return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
}

// Takes the last of the exception values and falls back to the message only when there is no such
// object. Text that is missing or not a string counts as empty.
QString failureText(const Json& event) {
  const auto exception = event.find("exception");
  if (exception != event.end() && exception->is_object()) {
    const auto values = exception->find("values");
    if (values != exception->end() && values->is_array() && !values->empty() && values->back().is_object()) {
      const Json& last = values->back();
      return textOf(last.value("type", Json())) + u' ' + textOf(last.value("value", Json()));
    }
  }
  const Json message = event.value("message", Json());
  if (message.is_object()) return textOf(message.value("formatted", Json()));
  return textOf(message);
}

}  // namespace

QString SentryThrottle::fingerprint(const Json& event) {
  static const QRegularExpression digits(QStringLiteral("[0-9]+"));
  QString text = failureText(event);
  // Digits go before the cut, so numbers of different length do not shift where the 300 characters
  // end: "port 443" and "port 8080" both become "port ".
  text.replace(digits, QString());
  return text.left(300);
}

void SentryThrottle::forgetBefore(SteadyTime now) {
  while (!admitted_.empty() && now - admitted_.front() >= window) admitted_.pop_front();
  // Kinds last seen more than a minute ago no longer hold anything back.
  if (lastAdmitted_.size() > maxPerWindow * 4) {
    for (auto it = lastAdmitted_.begin(); it != lastAdmitted_.end();) {
      if (now - it.value() >= perFingerprint) it = lastAdmitted_.erase(it);
      else ++it;
    }
  }
}

bool SentryThrottle::admit(const QString& fingerprint, SteadyTime now) {
  forgetBefore(now);
  const auto last = lastAdmitted_.constFind(fingerprint);
  const bool kindWaits = last != lastAdmitted_.constEnd() && now - last.value() < perFingerprint;
  if (kindWaits || static_cast<int>(admitted_.size()) >= maxPerWindow) {
    hold(fingerprint, now);
    return false;
  }
  // Only an admitted report starts its kind's minute; refused ones do not prolong it.
  lastAdmitted_.insert(fingerprint, now);
  admitted_.push_back(now);
  return true;
}

bool SentryThrottle::firstFor(const QString& key, const QString& fingerprint, SteadyTime now) {
  if (!keys_.contains(key) && keys_.size() < maxKeys) {
    keys_.insert(key);
    return true;
  }
  hold(fingerprint, now);
  return false;
}

void SentryThrottle::hold(const QString& fingerprint, SteadyTime now) {
  if (held_++ == 0) heldSince_ = now;
  const auto known = heldByKind_.find(fingerprint);
  if (known != heldByKind_.end()) ++known->second;
  else if (static_cast<int>(heldByKind_.size()) < maxCountedKinds) heldByKind_.emplace(fingerprint, 1);
  else ++heldByKind_[QStringLiteral("other")];
}

Json SentryThrottle::takeHeldBack(const QDateTime& wallNow, SteadyTime now) {
  if (held_ == 0) return nullptr;
  Json byKind = Json::object();
  for (const auto& [kind, count] : heldByKind_) byKind[kind.toStdString()] = count;
  Json counts{{"reports", held_}, {"by_fingerprint", byKind}};
  const auto ago = std::chrono::duration_cast<std::chrono::milliseconds>(now - heldSince_);
  // Steady time has no date, so the age of the first held report is taken off the wall time: 90
  // seconds before 12:00:00 gives 11:58:30.
  counts["since"] = wallNow.addMSecs(-ago.count()).toUTC().toString(Qt::ISODateWithMs).toStdString();
  held_ = 0;
  heldByKind_.clear();
  return counts;
}
