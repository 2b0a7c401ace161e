/*
 * Runs the built guest-display-cli as a child process and checks what a caller sees: exit code,
 * stdout and stderr. Input goes in through stdin, which runCli closes before it waits for the end.
 * Most tests are table-driven, with a _data slot supplying the rows for the slot of the same name.
 * The rows fix the meaning of the exit codes: 0 for success, 1 for a wrong command line, 2 for
 * input that does not decode.
 */
#include "tests/common/TestSupport.h"

#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QtTest>

namespace {

// An exitCode of -1 stands for a process that crashed, which matches none of the codes the tests
// expect.
struct CliRun {
  int exitCode = -1;
  QByteArray out;
  QByteArray err;
};

// Runs one command to its end. A process that does not start or finish in time ends the whole test
// program through qFatal, not just the current row.
CliRun runCli(const QStringList& arguments, const QByteArray& input) {
  QProcess process;
  process.start(binaryPath("tools/cli/guest-display-cli"), arguments);
  if (!process.waitForStarted(10000)) qFatal("guest-display-cli did not start");
  process.write(input);
  // Gives the command its end of input; one that reads stdin to the end would otherwise wait until
  // the timeout.
  process.closeWriteChannel();
  if (!process.waitForFinished(30000)) qFatal("guest-display-cli did not finish");
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
          process.readAllStandardError()};
}

QByteArray fixture() {
  QFile file(sourcePath("tests/app/models/data/full_context.json"));
  if (!file.open(QIODevice::ReadOnly)) qFatal("missing fixture");
  return file.readAll();
}

// Takes the members of "data" without their braces: "id": "1" becomes {"method": "create_task",
// "data": {"id": "1"}}.
QByteArray createTask(const QByteArray& fields) { return R"({"method": "create_task", "data": {)" + fields + "}}"; }

}  // namespace

class TestCli : public QObject {
  Q_OBJECT

 private slots:
  void exitCodes_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("stderrHas");
    QTest::newRow("context ok") << QStringList{"decode-context"} << fixture() << 0 << "";
    // The empty first item puts the bad price at index 1, so the message has to carry a zero-based
    // position in the list.
    QTest::newRow("context bad price")
        << QStringList{"decode-context"} << QByteArray(R"({"order": {"orderItems": [{}, {"primary": {"price": "abc"}}]}})")
        << 2 << R"(order.orderItems[1].primary.price: "abc" is not a number)";
    // The length is given because the bytes contain a NUL: ff, 00 and the seven letters make 9.
    // Without it the array would end after the first byte.
    QTest::newRow("context not json") << QStringList{"decode-context"} << QByteArray("\xff\x00garbage", 9) << 2
                                      << "not valid JSON";
    QTest::newRow("message ok") << QStringList{"decode-message"} << createTask(R"("payload": {})") << 0 << "";
    QTest::newRow("message without payload") << QStringList{"decode-message"} << createTask(R"("id": "1")") << 2
                                             << "data.payload: is missing";
    // Empty input counts as a decode error, 2, and not as wrong usage, 1.
    QTest::newRow("empty input") << QStringList{"decode-message"} << QByteArray() << 2 << "decode error";
    QTest::newRow("unknown command") << QStringList{"decode-everything"} << QByteArray() << 1 << "unknown command";
    QTest::newRow("no command") << QStringList{} << QByteArray() << 1 << "usage";
  }
  void exitCodes() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QString, stderrHas);
    const CliRun run = runCli(arguments, input);
    QTEST(run.exitCode, "exitCode");
    // An empty stderrHas matches any text, so the successful rows demand nothing of stderr.
    QVERIFY2(QString::fromUtf8(run.err).contains(stderrHas), run.err.constData());
    // A failed run must print nothing on stdout, so a caller piping it never gets a partial
    // result.
    if (run.exitCode != 0) QVERIFY(run.out.isEmpty());
  }

  // Every command answers --help with its own usage on stdout, and the README names it.
  void everyCommandAnswersHelp_data() {
    QTest::addColumn<QString>("command");
    // The list is kept by hand: a new command is covered once its name is added here.
    for (const char* command :
         {"decode-context", "decode-message", "effective-design", "translate", "render", "lint-brand", "gallery"})
      QTest::newRow(command) << QString::fromLatin1(command);
  }
  void everyCommandAnswersHelp() {
    QFETCH(QString, command);
    const CliRun run = runCli({command, QStringLiteral("--help")}, {});
    QCOMPARE(run.exitCode, 0);
    // The space after the name keeps a longer command with the same beginning from matching.
    QVERIFY2(run.out.startsWith("usage: guest-display-cli " + command.toUtf8() + ' '), run.out.constData());
    QVERIFY2(run.err.isEmpty(), run.err.constData());
    QFile readme(sourcePath("README.md"));
    QVERIFY(readme.open(QIODevice::ReadOnly));
    QVERIFY2(readme.readAll().contains("guest-display-cli " + command.toUtf8()), qPrintable(command));
  }

  void decodeContextPrintsTheCanonicalEncoding() {
    const CliRun run = runCli({"decode-context"}, fixture());
    QCOMPARE(run.exitCode, 0);
    // Canonical means stable: decoding the output gives the same output again.
    QCOMPARE(runCli({"decode-context"}, run.out).out, run.out);
    const QVariantMap context = QJsonDocument::fromJson(run.out).toVariant().toMap();
    QCOMPARE(context["roundingRule"].toString(), QString("Up"));
    QCOMPARE(context["order"].toMap()["discountAmount"].toString(), QString("150.5"));
    // Checked on the raw bytes because QVariantMap sorts its keys. Alphabetical order would put
    // roundingRule first, so this also shows that the output is not simply sorted.
    QVERIFY(run.out.indexOf("\"terminalId\"") < run.out.indexOf("\"roundingRule\""));
  }

  void decodeMessageSummarises_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("terminalId");
    QTest::addColumn<QString>("component");
    // A QVariant so that a row can say "no instant" with a null value.
    QTest::addColumn<QVariant>("createdAt");
    QTest::addColumn<bool>("hasContext");
    // The instant is converted to UTC with milliseconds: 12:00:00.5 at +03:00 becomes
    // 09:00:00.500Z. The payload's own terminalId, P, differs on purpose from T-1, which is the
    // one to be reported.
    QTest::newRow("context with offset")
        << createTask(R"("terminal_id": "T-1", "component_key": "vistel-app", "method": "vistel_update_context",
                         "payload": {"terminalId": "P"}, "created_at": "2024-05-01T12:00:00.5+03:00")")
        << "create_task" << "T-1" << "vistel-app" << QVariant("2024-05-01T09:00:00.500Z") << true;
    QTest::newRow("context without instant") << createTask(R"("payload": {})") << "create_task" << "" << ""
                                             << QVariant() << true;
    QTest::newRow("config update") << QByteArray(R"({"method": "update_config", "data": {"terminal_id": "T-2",
                                        "key": "vistel-app", "data": {"settings_pin": "2468"}}})")
                                   << "update_config" << "T-2" << "vistel-app" << QVariant() << false;
    // For a method other than the two above, the terminal id is left empty although the message
    // has one.
    QTest::newRow("other method") << QByteArray(R"({"method": "ping", "data": {"terminal_id": "T-3"}})") << "ping"
                                  << "" << "" << QVariant() << false;
  }
  void decodeMessageSummarises() {
    QFETCH(QByteArray, body);
    QFETCH(QVariant, createdAt);
    const CliRun run = runCli({"decode-message"}, body);
    QCOMPARE(run.exitCode, 0);
    const QVariantMap summary = QJsonDocument::fromJson(run.out).toVariant().toMap();
    QTEST(summary["method"].toString(), "method");
    QTEST(summary["terminal_id"].toString(), "terminalId");
    QTEST(summary["component_key"].toString(), "component");
    // The key must be there even when its value is null. Looking up a missing key also gives a
    // null QVariant, so the next check alone would not notice its absence.
    QVERIFY(summary.contains("created_at"));
    QCOMPARE(summary["created_at"].isNull(), createdAt.isNull());
    if (!createdAt.isNull()) QCOMPARE(summary["created_at"].toString(), createdAt.toString());
    QTEST(summary.contains("context"), "hasContext");
    QVERIFY(!run.out.contains("2468"));  // the settings PIN stays out of support output
  }
};

QTEST_GUILESS_MAIN(TestCli)
#include "test_cli.moc"
