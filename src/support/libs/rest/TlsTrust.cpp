#include "support/libs/rest/TlsTrust.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QNetworkRequest>

QList<QSslCertificate> TlsTrust::readCertificates(const QString& pemFile, QString* error) {
  QFile file(pemFile);
  if (!file.open(QIODevice::ReadOnly)) {
    if (error) *error = QStringLiteral("CA file [%1] cannot be read: %2").arg(pemFile, file.errorString());
    return {};
  }
  QList<QSslCertificate> certificates = QSslCertificate::fromData(file.readAll(), QSsl::Pem);
  if (certificates.isEmpty() && error) *error = QStringLiteral("CA file [%1] holds no PEM certificate").arg(pemFile);
  return certificates;
}

namespace {

// The trust built from one CA file, and the file's state it was built from.
struct BuiltTrust {
  QDateTime modified;
  qint64 size = -1;
  QSslConfiguration configuration;
  QString error;
};

QSslConfiguration build(const QString& caFile, QString* error) {
  QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
  const QList<QSslCertificate> extra = TlsTrust::readCertificates(caFile, error);
  if (extra.isEmpty()) return configuration;
  // Adding certificates switches off the on-demand loading of the system roots, so the
  // system roots are put in explicitly before the extra ones.
  QList<QSslCertificate> trusted;
  QSet<QSslCertificate> seen;
  const auto add = [&](const QList<QSslCertificate>& certificates) {
    for (const QSslCertificate& certificate : certificates)
      if (!seen.contains(certificate)) {
        seen.insert(certificate);
        trusted.append(certificate);
      }
  };
  add(configuration.caCertificates());
  add(QSslConfiguration::systemCaCertificates());
  add(extra);
  configuration.setCaCertificates(trusted);
  return configuration;
}

}  // namespace

QSslConfiguration TlsTrust::configuration(const QString& caFile, QString* error) {
  if (caFile.isEmpty()) return QSslConfiguration::defaultConfiguration();
  // Parsing the system roots takes milliseconds and megabytes; every picture download asks
  // for the trust, so it is built once per state of the file.
  static QMutex mutex;
  static QHash<QString, BuiltTrust> built;
  const QFileInfo file(caFile);
  QMutexLocker lock(&mutex);
  BuiltTrust& trust = built[caFile];
  if (trust.size != file.size() || trust.modified != file.lastModified() || trust.size < 0) {
    trust.error.clear();
    trust.configuration = build(caFile, &trust.error);
    trust.modified = file.lastModified();
    trust.size = file.exists() ? file.size() : -1;
  }
  if (error && !trust.error.isEmpty()) *error = trust.error;
  return trust.configuration;
}

void TlsTrust::apply(QNetworkRequest& request, const QString& caFile, QString* error) {
  request.setSslConfiguration(configuration(caFile, error));
}
