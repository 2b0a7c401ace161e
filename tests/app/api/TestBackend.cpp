/*
 * Runs a local https server for tests that records what it is asked and lets the test choose the
 * answer. start() has openssl make a CA and a server certificate in a temporary folder, loads
 * them, sets up TLS, adds the routes and listens. baseUrl() and caFile() give usable values only
 * after that has succeeded. Each route leads to respond(), which fills the request list that
 * count() searches.
 */
#include "tests/app/api/TestBackend.h"

#include <QFile>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>

namespace {

// Returns an empty text on success, else the arguments and what openssl wrote to its error output.
// Running inside dir lets the callers use bare file names. A program that cannot start, takes over
// 30 seconds or exits with another code than 0 counts as failed.
QString runOpenssl(const QString& dir, const QStringList& args) {
  QProcess process;
  process.setWorkingDirectory(dir);
  process.start(QStringLiteral("openssl"), args);
  if (!process.waitForFinished(30000) || process.exitCode() != 0)
    return QStringLiteral("openssl %1 failed: %2").arg(args.join(u' '), QString::fromUtf8(process.readAllStandardError()));
  return {};
}

// Three openssl runs whose order matters: a self-signed CA, then the server's key and signing
// request, then the CA signing that request with the files of the first two. The first error ends
// it and is returned.
QString makeCertificates(const QString& dir) {
  QFile ext(dir + QStringLiteral("/server.ext"));
  if (!ext.open(QIODevice::WriteOnly)) return QStringLiteral("cannot write server.ext");
  ext.write("subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\n"
            "keyUsage=digitalSignature,keyEncipherment\nextendedKeyUsage=serverAuth\n");
  // Closing writes out the buffered text, which openssl reads in the last run.
  ext.close();
  // "-nodes" leaves the private keys unencrypted, so openssl asks for no passphrase and start()
  // can load the key without one.
  const QStringList ec{QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                       QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
  QStringList ca{QStringLiteral("req"), QStringLiteral("-x509")};
  ca << ec << QStringList{QStringLiteral("-keyout"), QStringLiteral("ca.key"), QStringLiteral("-out"),
                          QStringLiteral("ca.pem"), QStringLiteral("-days"), QStringLiteral("2"),
                          QStringLiteral("-subj"), QStringLiteral("/CN=guest-display test CA"),
                          QStringLiteral("-addext"), QStringLiteral("basicConstraints=critical,CA:TRUE"),
                          QStringLiteral("-addext"), QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")};
  if (QString error = runOpenssl(dir, ca); !error.isEmpty()) return error;
  QStringList csr{QStringLiteral("req")};
  csr << ec << QStringList{QStringLiteral("-keyout"), QStringLiteral("server.key"), QStringLiteral("-out"),
                           QStringLiteral("server.csr"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1")};
  if (QString error = runOpenssl(dir, csr); !error.isEmpty()) return error;
  return runOpenssl(dir, {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
                          QStringLiteral("server.csr"), QStringLiteral("-CA"), QStringLiteral("ca.pem"),
                          QStringLiteral("-CAkey"), QStringLiteral("ca.key"), QStringLiteral("-CAcreateserial"),
                          QStringLiteral("-out"), QStringLiteral("server.pem"), QStringLiteral("-days"),
                          QStringLiteral("2"), QStringLiteral("-extfile"), QStringLiteral("server.ext")});
}

// An unreadable file gives empty data, which start() then notices as a missing certificate or a
// null key.
QByteArray readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

QString TestBackend::start() {
  if (!dir_.isValid()) return QStringLiteral("no temp dir");
  if (QString error = makeCertificates(dir_.path()); !error.isEmpty()) return error;
  const auto certificates = QSslCertificate::fromData(readAll(dir_.filePath(QStringLiteral("server.pem"))));
  // The algorithm has to match the key type asked for with "-newkey ec", or the key comes out
  // null.
  const QSslKey key(readAll(dir_.filePath(QStringLiteral("server.key"))), QSsl::Ec);
  if (certificates.isEmpty() || key.isNull()) return QStringLiteral("server certificate not readable");
  server_.sslSetup(certificates.first(), key);

  // The handlers drop the placeholder values because respond() takes the path from the request
  // itself. A path that matches no route does not get here and is not recorded, so a new endpoint
  // needs its own route.
  auto route = [this](const QHttpServerRequest& request) { return respond(request); };
  server_.route(QStringLiteral("/realms/<arg>/protocol/openid-connect/token"),
                [route](const QString&, const QHttpServerRequest& r) { return route(r); });
  server_.route(QStringLiteral("/api/v1/terminals/<arg>/components/<arg>/connect"),
                [route](const QString&, const QString&, const QHttpServerRequest& r) { return route(r); });
  server_.route(QStringLiteral("/api/v1/terminals/<arg>/components/<arg>/tasks"),
                [route](const QString&, const QString&, const QHttpServerRequest& r) { return route(r); });
  server_.route(QStringLiteral("/api/v1/payload/<arg>"),
                [route](const QString&, const QHttpServerRequest& r) { return route(r); });
  server_.route(QStringLiteral("/t/<arg>"), [route](const QString&, const QHttpServerRequest& r) { return route(r); });
  // The design tool's image API and the pictures it links to.
  server_.route(QStringLiteral("/v1/images/<arg>"), [route](const QString&, const QHttpServerRequest& r) { return route(r); });
  server_.route(QStringLiteral("/img/<arg>"), [route](const QString&, const QHttpServerRequest& r) { return route(r); });
  // Port 0 asks the system for a free port, so test programs running side by side do not collide.
  port_ = server_.listen(QHostAddress::LocalHost, 0);
  return port_ ? QString() : QStringLiteral("listen failed");
}

QString TestBackend::baseUrl() const {
  return QStringLiteral("https://127.0.0.1:%1").arg(port_);
}

QString TestBackend::caFile() const {
  return dir_.filePath(QStringLiteral("ca.pem"));
}

// Matches any part of the path, not the whole: "/connect" finds the terminals' connect calls but
// not the token path, which holds "openid-connect" with a hyphen before the word.
int TestBackend::count(const QString& pathPart) const {
  int n = 0;
  for (const Recorded& request : requests) n += request.path.contains(pathPart) ? 1 : 0;
  return n;
}

QHttpServerResponse TestBackend::respond(const QHttpServerRequest& request) {
  Recorded recorded{request.url().path(), request.query().toString(), QString::fromUtf8(request.value("Authorization")),
                    request.body(), QString::fromUtf8(request.value("X-Figma-Token"))};
  // Recorded before the handler runs, so a handler already finds its own request in the list.
  // Without a handler the answer is a 404 with an empty body.
  requests << recorded;
  const Reply reply = handler ? handler(recorded) : Reply{404, {}, "application/json"};
  return QHttpServerResponse(reply.contentType, reply.body, static_cast<QHttpServerResponse::StatusCode>(reply.status));
}

void spin(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}
