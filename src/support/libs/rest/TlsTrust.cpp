#include "support/libs/rest/TlsTrust.h"

#include <QFile>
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

QSslConfiguration TlsTrust::configuration(const QString& caFile, QString* error) {
  QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
  if (caFile.isEmpty()) return configuration;
  const QList<QSslCertificate> extra = readCertificates(caFile, error);
  if (extra.isEmpty()) return configuration;
  // Adding certificates switches off the on-demand loading of the system roots, so the
  // system roots are put in explicitly before the extra ones.
  QList<QSslCertificate> trusted = configuration.caCertificates();
  for (const QSslCertificate& root : QSslConfiguration::systemCaCertificates())
    if (!trusted.contains(root)) trusted.append(root);
  for (const QSslCertificate& certificate : extra)
    if (!trusted.contains(certificate)) trusted.append(certificate);
  configuration.setCaCertificates(trusted);
  return configuration;
}

void TlsTrust::apply(QNetworkRequest& request, const QString& caFile, QString* error) {
  request.setSslConfiguration(configuration(caFile, error));
}
