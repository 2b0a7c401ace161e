#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <optional>

// The address of an error-reporting project: "https://<public key>[:<secret>]@host[:port][/path]/<project id>".
class SentryDsn {
 public:
  // nullopt with error set when the text is not such an address.
  static std::optional<SentryDsn> parse(const QString& text, QString* error = nullptr);

  // "<scheme>://host[:port][/path]/api/<project id>/envelope/".
  QUrl envelopeUrl() const;
  // Value of the X-Sentry-Auth header.
  QByteArray authHeader(const QString& clientName) const;

  const QString& publicKey() const { return publicKey_; }
  const QString& projectId() const { return projectId_; }
  const QString& host() const { return host_; }

 private:
  QString scheme_;
  QString publicKey_;
  QString secretKey_;
  QString host_;
  int port_ = -1;
  QString pathPrefix_;  // "" or "/some/path", without a trailing slash
  QString projectId_;
};
