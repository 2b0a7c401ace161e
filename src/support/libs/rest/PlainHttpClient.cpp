/*
 * Performs one GET synchronously and reports the outcome as a value. The URL is checked first,
 * then the request gets its timeout, TLS trust and headers, and a local event loop waits for the
 * reply. Whether an HTTP status arrived decides if the status fields or networkError is filled.
 */
#include "support/libs/rest/PlainHttpClient.h"

#include "support/libs/rest/TlsTrust.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

QString PlainHttpResponse::describe() const {
  if (!networkError.isEmpty()) return networkError;
  return QString::number(status) + u' ' + reason;
}

PlainHttpResponse PlainHttpClient::get(const QUrl& url, const QList<QPair<QByteArray, QByteArray>>& headers) const {
  PlainHttpResponse response;
  if (!url.isValid() || url.scheme().isEmpty()) {
    response.networkError = QStringLiteral("invalid URL [%1]").arg(url.toString());
    return response;
  }
  QNetworkAccessManager manager;
  QNetworkRequest request(url);
  request.setTransferTimeout(timeoutMs_);
  QString trustError;
  // A CA file problem does not stop the call; its text is kept and appended if the transport then
  // fails.
  TlsTrust::apply(request, caCertificatesFile_, &trustError);
  for (const auto& header : headers) request.setRawHeader(header.first, header.second);

  QNetworkReply* reply = manager.get(request);
  QEventLoop loop;
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  // A reply that has already finished will not emit the signal again, so entering the loop then
  // would wait forever.
  if (!reply->isFinished()) loop.exec();

  const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  // A 404 counts as an answer here: networkError stays empty and isSuccess() is false because of
  // the status.
  if (status.isValid()) {
    response.status = status.toInt();
    response.reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    response.body = reply->readAll();
  } else {
    response.networkError = reply->errorString();
    if (!trustError.isEmpty()) response.networkError += QStringLiteral(" (") + trustError + u')';
  }
  reply->deleteLater();
  return response;
}
