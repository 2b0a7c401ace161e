#pragma once

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A local HTTPS server for tests: its own CA and a server certificate for localhost and
// 127.0.0.1, made with openssl when the fixture starts. Clients trust it through the CA
// file (Config::caCertificatesFile), with certificate verification left on.
class LocalHttpsServer : public QAbstractHttpServer {
 public:
  struct Reply {
    int status = 200;
    QByteArray contentType = "application/json";
    QByteArray body;
  };
  struct Seen {
    QString path;
    QByteArray authorization;
    QByteArray accept;
  };

  LocalHttpsServer();

  // False with error() set when openssl or the listening socket failed.
  bool start();
  QString error() const { return error_; }
  quint16 port() const { return port_; }
  QString caFile() const { return dir_.filePath(QStringLiteral("ca.pem")); }
  // A second, unrelated CA that must not be trusted for this server.
  QString otherCaFile() const { return dir_.filePath(QStringLiteral("other-ca.pem")); }
  // "https://localhost:<port>" + path
  QString url(const QString& path) const;

  void setReply(const QString& path, Reply reply) { replies_.insert(path, std::move(reply)); }
  const QList<Seen>& requests() const { return requests_; }
  int count(const QString& path) const;

 protected:
  bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
  void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

 private:
  bool runOpenssl(const QStringList& arguments);

  QTemporaryDir dir_;
  QString error_;
  quint16 port_ = 0;
  QHash<QString, Reply> replies_;
  QList<Seen> requests_;
};
