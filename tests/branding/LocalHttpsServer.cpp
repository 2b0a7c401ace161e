/*
 * Makes throwaway certificates with the openssl tool and then serves canned replies over https on
 * a free loopback port. start() has to succeed before port() and url() are of use. After that each
 * request is recorded and answered from the table of replies by its path alone, so the method and
 * the query play no part. Tests read the recorded requests to see how often a path was asked for
 * and with which headers.
 */
#include "tests/branding/LocalHttpsServer.h"

#include <QFile>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>

LocalHttpsServer::LocalHttpsServer() = default;

// Runs in the temporary folder, so the plain file names in the arguments land there. A tool that
// cannot be started, runs over 60 seconds, crashes or exits with a code other than 0 gives false,
// with its error output in error_.
bool LocalHttpsServer::runOpenssl(const QStringList& arguments) {
  QProcess process;
  process.setWorkingDirectory(dir_.path());
  process.start(QStringLiteral("openssl"), arguments);
  if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
    error_ = QStringLiteral("openssl %1 failed: %2").arg(arguments.join(u' '), QString::fromUtf8(process.readAllStandardError()));
    return false;
  }
  return true;
}

bool LocalHttpsServer::start() {
  const QString subjectAltName = QStringLiteral("subjectAltName=DNS:localhost,IP:127.0.0.1");
  QFile extension(dir_.filePath(QStringLiteral("server.ext")));
  if (!extension.open(QIODevice::WriteOnly)) return false;
  extension.write(subjectAltName.toUtf8() + "\nbasicConstraints=CA:FALSE\n");
  // Closed before openssl runs, so the buffered text is on disk when the last step reads it.
  extension.close();
  // The order matters: the last step signs server.csr with ca.pem and ca.key from earlier steps.
  // The chain stops at the first failure and keeps that message in error_.
  const bool made =
      runOpenssl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "ca.key", "-out", "ca.pem", "-days", "2",
                  "-subj", "/CN=guest-display test CA"}) &&
      runOpenssl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "other-ca.key", "-out", "other-ca.pem", "-days",
                  "2", "-subj", "/CN=unrelated test CA"}) &&
      runOpenssl({"req", "-newkey", "rsa:2048", "-nodes", "-keyout", "server.key", "-out", "server.csr", "-subj", "/CN=localhost"}) &&
      runOpenssl({"x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial", "-out",
                  "server.pem", "-days", "2", "-extfile", "server.ext"});
  if (!made) return false;

  QFile certificateFile(dir_.filePath(QStringLiteral("server.pem")));
  QFile keyFile(dir_.filePath(QStringLiteral("server.key")));
  if (!certificateFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly)) {
    error_ = QStringLiteral("server certificate files are missing");
    return false;
  }
  sslSetup(QSslCertificate(certificateFile.readAll(), QSsl::Pem), QSslKey(keyFile.readAll(), QSsl::Rsa, QSsl::Pem));
  // Port 0 asks the system for a free port. TLS is set up before this, so no connection is
  // accepted without it.
  port_ = listen(QHostAddress::LocalHost, 0);
  if (port_ == 0) error_ = QStringLiteral("cannot listen on a local port");
  return port_ != 0;
}

QString LocalHttpsServer::url(const QString& path) const {
  return QStringLiteral("https://localhost:%1%2").arg(port_).arg(path);
}

int LocalHttpsServer::count(const QString& path) const {
  int n = 0;
  for (const Seen& seen : requests_) n += seen.path == path ? 1 : 0;
  return n;
}

bool LocalHttpsServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
  const QString path = request.url().path();
  // Recorded before the lookup, so paths without a reply are counted too.
  requests_.append({path, request.value("Authorization"), request.value("Accept")});
  QHttpServerResponder responder = makeResponder(request, socket);
  auto it = replies_.constFind(path);
  if (it == replies_.constEnd()) {
    responder.write(QByteArray("not found"), "text/plain", QHttpServerResponder::StatusCode::NotFound);
    return true;
  }
  responder.write(it->body, it->contentType, static_cast<QHttpServerResponder::StatusCode>(it->status));
  return true;
}

void LocalHttpsServer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) {
  makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
}
