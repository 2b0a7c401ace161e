#pragma once

#include <QList>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QString>

class QNetworkRequest;

// The TLS trust of outgoing https calls: the system's default configuration with peer
// verification left on, plus the CA certificates of an optional PEM file (a private CA
// of the deployment, or the test fixture's own CA).
class TlsTrust {
 public:
  // caFile may be empty: then the default configuration is returned unchanged. A file
  // that cannot be read or holds no certificate leaves the defaults alone and sets error.
  static QSslConfiguration configuration(const QString& caFile, QString* error = nullptr);

  // Puts configuration(caFile) on the request.
  static void apply(QNetworkRequest& request, const QString& caFile, QString* error = nullptr);

  // Every PEM certificate of the file; empty with error set when there is none.
  static QList<QSslCertificate> readCertificates(const QString& pemFile, QString* error = nullptr);
};
