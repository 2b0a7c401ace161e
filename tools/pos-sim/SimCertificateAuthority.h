#pragma once

#include <QSslConfiguration>
#include <QString>

// A throw-away certificate authority made with the openssl command line at start: a CA
// certificate the display is told to trust, and a server certificate for 127.0.0.1 and
// localhost signed by it. Keys stay in the state directory, readable by the owner only.
class SimCertificateAuthority {
 public:
  explicit SimCertificateAuthority(QString directory);

  bool create();
  QString errorString() const { return error_; }
  QString caCertificatePath() const;
  QSslConfiguration serverConfiguration() const;

 private:
  bool openssl(const QStringList& arguments);
  QString path(const char* name) const;

  QString directory_;
  QString error_;
};
