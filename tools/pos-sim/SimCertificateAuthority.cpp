#include "tools/pos-sim/SimCertificateAuthority.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>

SimCertificateAuthority::SimCertificateAuthority(QString directory) : directory_(std::move(directory)) {}

QString SimCertificateAuthority::path(const char* name) const {
  return QDir(directory_).filePath(QLatin1String(name));
}

QString SimCertificateAuthority::caCertificatePath() const {
  return path("ca.pem");
}

bool SimCertificateAuthority::openssl(const QStringList& arguments) {
  QProcess process;
  process.setWorkingDirectory(directory_);
  process.start(QStringLiteral("openssl"), arguments);
  if (!process.waitForStarted(10000)) {
    error_ = QStringLiteral("cannot run openssl (install the openssl package): %1").arg(process.errorString());
    return false;
  }
  if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
    error_ = QStringLiteral("openssl %1 failed: %2")
                 .arg(arguments.value(0), QString::fromLocal8Bit(process.readAllStandardError()).trimmed());
    return false;
  }
  return true;
}

bool SimCertificateAuthority::create() {
  if (!QDir().mkpath(directory_)) {
    error_ = QStringLiteral("cannot create %1").arg(directory_);
    return false;
  }
  QFile::setPermissions(directory_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  for (const char* stale : {"ca.key", "ca.pem", "ca.srl", "server.key", "server.csr", "server.pem", "server.ext"})
    QFile::remove(path(stale));
  QFile extensions(path("server.ext"));
  if (!extensions.open(QIODevice::WriteOnly)) {
    error_ = QStringLiteral("cannot write %1").arg(extensions.fileName());
    return false;
  }
  extensions.write(
      "basicConstraints = critical, CA:FALSE\n"
      "keyUsage = critical, digitalSignature, keyEncipherment\n"
      "extendedKeyUsage = serverAuth\n"
      "subjectAltName = IP:127.0.0.1, DNS:localhost\n");
  extensions.close();
  const QStringList ecKey{QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                          QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
  const bool made =
      openssl(QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + ecKey +
              QStringList{QStringLiteral("-keyout"), path("ca.key"), QStringLiteral("-out"), path("ca.pem"),
                          QStringLiteral("-days"), QStringLiteral("30"), QStringLiteral("-subj"),
                          QStringLiteral("/CN=pos-sim local CA"), QStringLiteral("-addext"),
                          QStringLiteral("basicConstraints=critical,CA:TRUE"), QStringLiteral("-addext"),
                          QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")}) &&
      openssl(QStringList{QStringLiteral("req")} + ecKey +
              QStringList{QStringLiteral("-keyout"), path("server.key"), QStringLiteral("-out"), path("server.csr"),
                          QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1")}) &&
      openssl({QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), path("server.csr"),
               QStringLiteral("-CA"), path("ca.pem"), QStringLiteral("-CAkey"), path("ca.key"),
               QStringLiteral("-CAcreateserial"), QStringLiteral("-out"), path("server.pem"), QStringLiteral("-days"),
               QStringLiteral("30"), QStringLiteral("-extfile"), path("server.ext")});
  if (!made) return false;
  for (const char* key : {"ca.key", "server.key"}) QFile::setPermissions(path(key), QFile::ReadOwner | QFile::WriteOwner);
  if (serverConfiguration().localCertificate().isNull()) {
    error_ = QStringLiteral("the server certificate made by openssl cannot be read");
    return false;
  }
  return true;
}

QSslConfiguration SimCertificateAuthority::serverConfiguration() const {
  QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
  QFile certificate(path("server.pem"));
  QFile key(path("server.key"));
  if (!certificate.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly)) return configuration;
  configuration.setLocalCertificate(QSslCertificate(&certificate, QSsl::Pem));
  configuration.setPrivateKey(QSslKey(&key, QSsl::Ec, QSsl::Pem));
  configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
  return configuration;
}
