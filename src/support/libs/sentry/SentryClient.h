#pragma once

#include "support/libs/json/JsonReader.h"
#include "support/libs/sentry/SentryDsn.h"
#include "support/libs/sentry/SentryThrottle.h"
#include "support/libs/sentry/SentryTransport.h"
#include "support/utils/Clock.h"

#include <QDateTime>
#include <QObject>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

// Options of the error-reporting client.
struct SentryOptions {
  QString dsn;
  QString release;
  QString environment = QStringLiteral("production");
  double sampleRate = 1.0;
  double tracesSampleRate = 1.0;  // kept for the record: this client sends no traces
  bool debug = false;
  QString caCertificatesFile;
  // The app context of every event.
  QString appName;
  QString appVersion;
  QString appBuild;
  int maxQueued = 30;
  std::chrono::milliseconds timeout{30000};
};

// What ties a report to its display, read when the report is made (the pairing can change).
struct SentryScope {
  QString serverName;
  std::map<QString, QString> tags;
};

// The display's own error-reporting client: it turns failures into events and sends
// them, one at a time, from a worker thread to the project's envelope endpoint. Events
// wait in a bounded queue; when it is full, or while the service asks to be left alone
// (429, Retry-After, X-Sentry-Rate-Limits), new events are dropped and counted. Events
// captured before the first start() wait (a few at most) and go once it succeeds. Before
// an event is queued the throttle may hold it back (counted, the counts go with the next
// report), and the scope, the OS and the app context are added to it.
class SentryClient {
 public:
  static constexpr const char* clientName = "guest-display.reporter/1.0";

  explicit SentryClient(Clock& clock = Clock::current());
  ~SentryClient();

  // False (logged once) when the DSN is missing or does not parse: reporting stays off.
  bool start(SentryOptions options);
  bool isEnabled() const { return dsn_.has_value(); }

  void setScopeProvider(std::function<SentryScope()> provider) { scopeProvider_ = std::move(provider); }

  // Sends the event after filling in id, time, platform, release and the like. With a
  // onceKey, only the first event of that key in the run is sent.
  void captureEvent(Json event, const QString& onceKey = {});
  void captureException(std::exception_ptr error, const QString& stackTrace = {}, const QString& mechanism = QStringLiteral("generic"),
                        bool handled = true);
  // An error nothing caught, by its text.
  void captureUnhandled(const QString& error, const QString& stackTrace, bool handled);

  // Events captured before the first start(), sent once it succeeds.
  const std::vector<Json>& waitingForStart() const { return early_; }
  int queued() const { return static_cast<int>(queue_.size()) + (inFlight_ ? 1 : 0); }
  int dropped() const { return dropped_; }
  int sent() const { return sent_; }
  // Events held back by the throttle (or not queued) since the last report that said so.
  int heldBack() const { return throttle_.heldBack(); }
  // On the steady clock.
  std::optional<SteadyTime> pausedUntil() const { return pausedUntil_; }

  // Waits for the worker thread to end; queued events are dropped.
  void shutdown();

  // Seconds the service asks us to wait, from its reply headers; nullopt when it asks nothing.
  static std::optional<int> retryAfterSeconds(int status, const QByteArray& retryAfter, const QByteArray& rateLimits,
                                              const QDateTime& now);

 private:
  struct Queued {
    QByteArray envelope;
    QString fingerprint;
  };

  // Whether the throttle lets the event through now.
  bool admit(const QString& fingerprint, const QString& onceKey);
  void addScope(Json& event) const;
  void enqueue(Json event, const QString& fingerprint);
  void dropQueued();
  void sendNext();
  void onSent(const SentryTransport::Result& result);
  bool isPaused() const;

  static constexpr int kMaxEarlyEvents = 20;

  Clock& clock_;
  bool startTried_ = false;
  std::vector<Json> early_;
  SentryOptions options_;
  std::optional<SentryDsn> dsn_;
  std::deque<Queued> queue_;
  SentryThrottle throttle_;
  std::function<SentryScope()> scopeProvider_;
  bool inFlight_ = false;
  int dropped_ = 0;
  int sent_ = 0;
  std::optional<SteadyTime> pausedUntil_;
  // Declared before the transport so that it outlives the worker's last callback.
  std::unique_ptr<QObject> context_;
  std::unique_ptr<SentryTransport> transport_;
};
