/*
 * Posts request bodies from a thread of its own and brings each outcome back to the caller's
 * thread. send queues a job to worker_, the job posts through a network manager kept on that
 * thread, and the finished reply is turned into a Result and queued to the context object. After
 * shutdown, send does nothing and its callback is not called.
 */
#include "support/libs/sentry/SentryTransport.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

SentryTransport::SentryTransport(Trust trust, std::chrono::milliseconds timeout)
    : trust_(std::make_shared<LazySslConfiguration>(std::move(trust))), timeout_(timeout) {
  thread_.setObjectName(QStringLiteral("error-reports"));
  // Created without a parent, since Qt does not move an object that has one to another thread. It
  // is deleted when the thread finishes.
  worker_ = new QObject;
  worker_->moveToThread(&thread_);
  QObject::connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
  thread_.start();
}

SentryTransport::~SentryTransport() {
  shutdown();
}

void SentryTransport::shutdown() {
  if (!thread_.isRunning()) return;
  thread_.quit();
  // Waits five seconds at most, so a stuck request cannot block the caller for longer.
  thread_.wait(5000);
}

void SentryTransport::send(const QUrl& url, const Headers& headers, const QByteArray& body, QObject* context,
                           std::function<void(Result)> done) {
  if (!thread_.isRunning()) return;
  QObject* owner = context;
  const int timeoutMs = static_cast<int>(timeout_.count());
  QObject* worker = worker_;
  // Built and read on the worker thread only.
  std::shared_ptr<LazySslConfiguration> trust = trust_;
  QMetaObject::invokeMethod(
      worker,
      [worker, url, headers, body, owner, done = std::move(done), timeoutMs, trust] {
        // The manager is created on first use, inside the worker thread it has to live in, and
        // found again for later requests. As a child of worker it is deleted with it.
        auto* manager = worker->findChild<QNetworkAccessManager*>();
        if (!manager) manager = new QNetworkAccessManager(worker);
        QNetworkRequest request(url);
        request.setTransferTimeout(timeoutMs);
        if (url.scheme() == QLatin1String("https")) request.setSslConfiguration(trust->get());
        for (const auto& [name, value] : headers) request.setRawHeader(name, value);
        QNetworkReply* reply = manager->post(request, body);
        QObject::connect(reply, &QNetworkReply::finished, worker, [reply, owner, done] {
          Result result;
          // This attribute is missing when no HTTP reply arrived, as after a timeout or a refused
          // connection; then only the error text is filled in. A 429 or 500 counts as a reply and
          // keeps its status and headers.
          const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
          if (status.isValid()) {
            result.status = status.toInt();
            result.retryAfter = reply->rawHeader("Retry-After");
            result.rateLimits = reply->rawHeader("X-Sentry-Rate-Limits");
          } else {
            result.error = reply->errorString();
          }
          // The reply is still emitting its signal, so it may not be deleted directly. The result
          // holds its own copies of what is needed.
          reply->deleteLater();
          QMetaObject::invokeMethod(owner, [done, result] { done(result); }, Qt::QueuedConnection);
        });
      },
      Qt::QueuedConnection);
}
