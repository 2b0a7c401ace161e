/*
 * Runs the built guest-display-cli as a child process and judges it by exit code, standard output
 * and standard error. The cli() helper gathers all three into a Run, and the tests compare them
 * with expected fragments or exact text. Exit codes differ by outcome: 0 for a printed design, 2
 * for a rejected configuration file and 1 for an unknown translation key.
 */
#include "tests/common/TestSupport.h"

#include <QProcess>
#include <QtTest>

namespace {

struct Run {
  int code = -1;
  QString out;
  QString err;
};

// The wait has to precede the reads, because the exit code and the complete output exist only once
// the process has ended. UTF-8 decoding matters for the Cyrillic translations.
Run cli(const QStringList& arguments) {
  QProcess process;
  process.start(binaryPath("tools/cli/guest-display-cli"), arguments);
  process.waitForFinished(60000);
  return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

}  // namespace

class TestBrandingCli : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    // A skip inside initTestCase skips the test functions of the whole class, so a build without
    // the tool does not fail here.
    if (!QFile::exists(binaryPath("tools/cli/guest-display-cli"))) QSKIP("guest-display-cli is not built");
  }

  void effectiveDesignOfTheExampleBrands_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expected");
    QTest::newRow("classic brand") << QStringList{"--build-config", sourcePath("config/brands/classic.json")}
                                   << "\"general\": \"#ffc9a86a\"";
    QTest::newRow("preset and theme overrides")
        << QStringList{"--build-config", sourcePath("config/brands/classic.json"), "--preset", "modern", "--theme", "light"}
        << "\"preset\": \"modern\"";
  }
  void effectiveDesignOfTheExampleBrands() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, expected);
    const Run run = cli(QStringList{"effective-design"} + arguments);
    QCOMPARE(run.code, 0);
    QVERIFY2(run.out.contains(expected), qPrintable(run.out.left(400)));
  }

  void badFileShowsTheBuiltInDesignAndFails() {
    QTemporaryDir dir;
    QFile file(dir.filePath("bad.json"));
    file.open(QIODevice::WriteOnly);
    file.write(R"({"general_config": {"config": {"design_config_basic": {"general": "red"}}}})");
    // Closing flushes QFile's buffer, so the child process finds the whole document on disk.
    file.close();
    const Run run = cli({"effective-design", "--build-config", file.fileName()});
    QCOMPARE(run.code, 2);
    QVERIFY(run.err.contains("not a hexadecimal colour"));
    // A design is still printed on standard output next to the error, so callers must look at the
    // exit code to notice the failure.
    QVERIFY(run.out.contains("\"code_type\": \"qr\""));
  }

  void translations() {
    const QString brand = sourcePath("config/brands/basic.json");
    QCOMPARE(cli({"translate", "--build-config", brand, "orderTitle"}).out, QStringLiteral("ВАШ ЗАКАЗ\n"));
    // Russian plural rules pick the form: 21 ends in 1 and takes the singular, while 14 lies in 11
    // to 14 and takes the genitive plural.
    QCOMPARE(cli({"translate", "--build-config", brand, "pluralBonus", "21"}).out, QStringLiteral("Балл\n"));
    QCOMPARE(cli({"translate", "--build-config", brand, "pluralBonus", "14"}).out, QStringLiteral("Баллов\n"));
    QCOMPARE(cli({"translate", "--build-config", brand, "noSuchKey"}).code, 1);
  }
};

QTEST_GUILESS_MAIN(TestBrandingCli)
#include "test_branding_cli.moc"
