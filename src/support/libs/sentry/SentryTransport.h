#pragma once

#include "support/libs/rest/LazySslConfiguration.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QSslConfiguration>
#include <QString>
#include <QThread>
#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>

class QObject;

// Sends report bodies on a worker thread with its own network manager, so that sending
// never waits on (or for) the UI thread. Results come back on the caller's context.
class SentryTransport {
 public:
  struct Result {
    int status = 0;       // 0 when the service did not answer
    QString error;        // transport failure, empty when it answered
    QByteArray retryAfter;
    QByteArray rateLimits;  // X-Sentry-Rate-Limits
  };
  using Headers = QList<QPair<QByteArray, QByteArray>>;

  // The trust for https is built by trust on the worker thread at the first https send:
  // with a deployment CA file that means parsing every system root, which start-up must
  // not wait for.
  using Trust = LazySslConfiguration::Source;
  SentryTransport(Trust trust, std::chrono::milliseconds timeout);
  ~SentryTransport();

  // done runs on context's thread. The context must outlive this transport (or its shutdown).
  void send(const QUrl& url, const Headers& headers, const QByteArray& body, QObject* context,
            std::function<void(Result)> done);
  // Ends the worker thread; later sends are dropped. Called before the application object goes.
  void shutdown();

 private:
  QThread thread_;
  QObject* worker_ = nullptr;
  std::shared_ptr<LazySslConfiguration> trust_;
  std::chrono::milliseconds timeout_;
};
