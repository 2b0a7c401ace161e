// The trust of outgoing https calls: a deployment's CA file on top of the system roots,
// built once per state of the file.
#include "tests/app/api/TestBackend.h"

#include "support/libs/rest/TlsTrust.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QSslCertificate firstOf(const QString& pemFile) {
  const QList<QSslCertificate> certificates = TlsTrust::readCertificates(pemFile);
  return certificates.isEmpty() ? QSslCertificate() : certificates.first();
}

bool copyOver(const QString& from, const QString& to) {
  QFile::remove(to);
  return QFile::copy(from, to);
}

}  // namespace

class TestTlsTrust : public QObject {
  Q_OBJECT
 private slots:
  void aReplacedCaFileIsReadAgain() {
    TestBackend first;
    TestBackend second;
    QCOMPARE(first.start(), QString());
    QCOMPARE(second.start(), QString());
    QTemporaryDir dir;
    const QString deployed = dir.filePath(QStringLiteral("ca.pem"));

    QVERIFY(copyOver(first.caFile(), deployed));
    QString error;
    QList<QSslCertificate> trusted = TlsTrust::configuration(deployed, &error).caCertificates();
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(trusted.contains(firstOf(first.caFile())));
    QVERIFY(!trusted.contains(firstOf(second.caFile())));
    // The system roots stay trusted, each once.
    const QList<QSslCertificate> system = QSslConfiguration::systemCaCertificates();
    if (!system.isEmpty()) QVERIFY(trusted.contains(system.first()));
    QCOMPARE(QSet<QSslCertificate>(trusted.cbegin(), trusted.cend()).size(), trusted.size());

    QVERIFY(copyOver(second.caFile(), deployed));
    trusted = TlsTrust::configuration(deployed).caCertificates();
    QVERIFY(trusted.contains(firstOf(second.caFile())));
    QVERIFY(!trusted.contains(firstOf(first.caFile())));
  }

  // A missing or empty file leaves the defaults and says so on every call, not only the first.
  void aBadCaFileIsReportedEachTime() {
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("missing.pem"));
    const QString empty = dir.filePath(QStringLiteral("empty.pem"));
    QFile file(empty);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    for (const QString& path : {missing, empty, missing, empty}) {
      QString error;
      const QSslConfiguration configuration = TlsTrust::configuration(path, &error);
      QVERIFY2(error.contains(path), qPrintable(error));
      QCOMPARE(configuration.caCertificates(), QSslConfiguration::defaultConfiguration().caCertificates());
    }
  }
};

QTEST_GUILESS_MAIN(TestTlsTrust)
#include "test_tls_trust.moc"
