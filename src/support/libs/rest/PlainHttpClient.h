#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

// The reply of a plain GET: the transport error (empty when the server answered), the
// status with its reason phrase and the body.
struct PlainHttpResponse {
  QString networkError;
  int status = 0;
  QString reason;
  QByteArray body;

  bool isSuccess() const { return networkError.isEmpty() && status >= 200 && status <= 299; }
  // "status reason" or the transport error, for messages.
  QString describe() const;
};

// A plain HTTP client for small documents outside the request pipeline: a fresh
// QNetworkAccessManager per call, no interceptors, no retry, the TLS trust of TlsTrust.
// get() waits in a local event loop, so it may be called during start-up and from the
// UI thread; other events keep being delivered while it waits.
class PlainHttpClient {
 public:
  explicit PlainHttpClient(QString caCertificatesFile = {}, int timeoutMs = 30000)
      : caCertificatesFile_(std::move(caCertificatesFile)), timeoutMs_(timeoutMs) {}

  PlainHttpResponse get(const QUrl& url, const QList<QPair<QByteArray, QByteArray>>& headers = {}) const;

 private:
  QString caCertificatesFile_;
  int timeoutMs_;
};
