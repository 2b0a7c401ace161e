/*
 * Starts the display's services inside the test process and checks how they treat launch
 * arguments, the stored pairing, the deployment settings and exceptions. restart() stands in for a
 * new run: it empties the registry and starts the services again on the same home folder, so
 * whatever is still known afterwards came from disk. Most outcomes are read from the services and
 * from the log events that LimitedConsoleOutput keeps in memory. The tests of WrapperPackageInfo
 * and of ConfigProduct's parsing need no services and work on plain values.
 */
#include "app/App.h"
#include "branding/config/SettingsKeys.h"
#include "support/app/GuardedApplication.h"
#include "support/app/Registry.h"
#include "branding/config/ConfigProduct.h"
#include "support/libs/logger/LimitedConsoleOutput.h"
#include "app/services/ServicePayloads.h"
#include "support/tools/ToolsStorage.h"
#include "support/wrappers/WrapperPackageInfo.h"

#include <QtTest>

namespace {

const char* kPayload =
    "{\"connection\":{\"terminal_id\":\"plugin-1\",\"component_name\":\"iiko-plugin\"},"
    "\"terminal_info\":{\"terminal\":{\"id\":\"t1\",\"name\":\"Касса 1\"},\"terminal_group\":{\"id\":\"g1\",\"name\":\"Зал\"},"
    "\"restaurant\":{\"name\":\"Ромашка\",\"company_name\":\"ООО Ромашка\",\"address\":\"Москва\"}}}";

// Joins the kept log events with line breaks. The result is searched as one text, so a search
// string that contains a line break also pins down where a message ends.
QString logText() {
  QStringList lines;
  for (const auto& event : di<LimitedConsoleOutput>().getCash()) lines << event.text();
  return lines.join(u'\n');
}

// A start of the display's services on the same per-user folder, as after a restart.
void restart(const QStringList& args) {
  // The reset must come first, so that the new services register into an empty registry and take
  // nothing from the memory of the previous run. The settings path does not exist, so these starts
  // run without deployment settings.
  Registry::instance().reset();
  App::startServices(std::make_shared<ConfigProduct>(ConfigProduct::fromFile(QStringLiteral("/nonexistent/guest-display.json"))), args);
}

}  // namespace

class TestStartup : public QObject {
  Q_OBJECT

  QTemporaryDir home_;

 private slots:
  // Set before the first restart(), so that the services work in the temporary folder and not in
  // the user's own.
  void initTestCase() { qputenv("GUEST_DISPLAY_HOME", home_.path().toUtf8()); }
  void cleanup() {
    // The services go before their file, so that storage still in use does not write the settings
    // again after the removal. Without the removal a pairing from one test would be found by the
    // next.
    Registry::instance().reset();
    QFile::remove(home_.filePath(QStringLiteral("settings.ini")));
  }

  void parsesLaunchArguments_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("parsed");
    QTest::addColumn<QString>("logged");
    const QString payload = QString::fromUtf8(kPayload);
    QTest::newRow("no arguments") << QStringList{} << false << "Args is empty skip";
    QTest::newRow("one argument") << QStringList{payload} << true << "step2 payload {";
    // The payload holds two spaces, in the terminal and company names, so this row passes three
    // arguments that must be joined with spaces to become valid JSON again.
    QTest::newRow("split by the shell") << payload.split(u' ') << true << "step2 payload {";
    QTest::newRow("not JSON") << QStringList{"--fullscreen"} << false << "Error parse args";
    QTest::newRow("not an object") << QStringList{"[1,2]"} << false << "Error parse args";
    QTest::newRow("no terminal_info") << QStringList{"{\"connection\":{\"terminal_id\":\"a\",\"component_name\":\"b\"}}"} << false
                                      << "Error parse args";
    // Turns the quoted id into the bare number 17: the JSON stays valid, and the error must name
    // the field's path and the value found there.
    QTest::newRow("mistyped field") << QStringList{QString(payload).replace("\"plugin-1\"", "17")} << false
                                    << "connection.terminal_id: 17 is not a string";
  }
  void parsesLaunchArguments() {
    QFETCH(QStringList, args);
    QFETCH(bool, parsed);
    QFETCH(QString, logged);
    // The parser reports through the log, so the services have to be running before it is called.
    restart({});
    const auto payload = App::tryParsePayloadData(args);
    QCOMPARE(payload.has_value(), parsed);
    if (parsed) QCOMPARE(QString::fromStdString(payload->connection.terminalId), QStringLiteral("plugin-1"));
    QVERIFY2(logText().contains(logged), qPrintable(logText()));
  }

  void launchPayloadReplacesThePairingAndSurvivesRestarts() {
    restart({});
    // An earlier pairing that differs from the launch payload in both the terminal id and
    // secondsLeft, so that each of the two checks below can show the replacement.
    RootPayload stored{120, PayloadData::fromJson(JsonReader(Json::parse(kPayload)))};
    stored.payload.connection.terminalId = "older-plugin";
    di<ServicePayloads>().setData(stored);

    restart({QString::fromUtf8(kPayload)});
    QCOMPARE(di<ServicePayloads>().data()->secondsLeft, 1);
    QCOMPARE(di<ServicePayloads>().data()->payload.connection.terminalId, std::string("plugin-1"));
    QCOMPARE(App::startPayloadData()->connection.terminalId, std::string("plugin-1"));

    restart({});
    QVERIFY(di<ServicePayloads>().isPaired());
    QCOMPARE(di<ServicePayloads>().data()->payload.connection.terminalId, std::string("plugin-1"));
    // The two sources differ here: the stored pairing is still in force, but this start had no
    // launch payload, so startPayloadData() is empty.
    QVERIFY(!App::startPayloadData().has_value());

    di<ServicePayloads>().clear();
    QVERIFY(logText().contains(QStringLiteral("[ServicePayloads.setData] Вызван null\n")));
    // One more start shows that clear() also removed the pairing from disk and not just from
    // memory.
    restart({});
    QVERIFY(!di<ServicePayloads>().isPaired());
  }

  void corruptedStoredPairingIsDropped() {
    restart({});
    // Writes cut-off JSON directly under the pairing's key, going past ServicePayloads, which
    // would store a complete value.
    di<ToolsStorage>().putString(SettingsKeys::payload.name, QStringLiteral("{\"seconds_left\":"));
    restart({});
    QVERIFY(!di<ServicePayloads>().isPaired());
    // The broken entry is deleted as well as ignored; otherwise the same error would come back at
    // each start.
    QVERIFY(!di<ToolsStorage>().getStringNullable(SettingsKeys::payload.name).has_value());
    QVERIFY(logText().contains(QStringLiteral("[E] [ServicePayloads.init]")));
  }

  void startupMarksDebugToolsAndLogsTheVersion() {
    restart({});
    QVERIFY(di<ToolsStorage>().getBool(QStringLiteral("ServiceZelborDebug.keyDebugEnabled")));
    QVERIFY(logText().contains(QStringLiteral("[I] [App.init] Версия приложения: ") + QStringLiteral(GD_VERSION)));
    // No settings file in this test: said once, clearly.
    QVERIFY(logText().contains(QStringLiteral("Настройки развёртывания не загружены")));
  }

  void versionLabel_data() {
    QTest::addColumn<QString>("build");
    QTest::addColumn<QString>("label");
    // The build number becomes a fourth part of the version. An empty or blank one adds neither
    // the part nor its dot, so "  " gives 1.4.2 and not "1.4.2.".
    QTest::newRow("with build") << "57" << "1.4.2.57";
    QTest::newRow("empty build") << "" << "1.4.2";
    QTest::newRow("blank build") << "  " << "1.4.2";
  }
  void versionLabel() {
    QFETCH(QString, build);
    QFETCH(QString, label);
    QCOMPARE(WrapperPackageInfo(QStringLiteral("1.4.2"), build).versionLabel(), label);
  }

  void exceptionsFromCallbacksAreLoggedAndTheLoopGoesOn() {
    restart({});
    bool after = false;
    // The first timer throws inside the event loop and the second fires 5 ms later. Its flag can
    // become true only if the exception was caught and the loop kept running.
    QTimer::singleShot(0, [] { throw std::runtime_error("kaput"); });
    QTimer::singleShot(5, [&] { after = true; });
    QTRY_VERIFY(after);
    // The stack trace stays in the one entry, its line breaks escaped.
    QVERIFY2(logText().contains(QStringLiteral("[E] Unhandled error: kaput\\n#0")), qPrintable(logText()));
  }

  void deploymentSettingsFile_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("loaded");
    QTest::newRow("valid") << QByteArray("{\"terminals_base_url\":\"https://t.example\",\"auth_password\":\"p\"}") << true;
    QTest::newRow("malformed") << QByteArray("{\"terminals_base_url\":") << false;
    QTest::newRow("wrong type") << QByteArray("{\"terminals_base_url\":5}") << false;
    QTest::newRow("not an object") << QByteArray("[]") << false;
  }
  void deploymentSettingsFile() {
    QFETCH(QByteArray, json);
    QFETCH(bool, loaded);
    // Parsing does not throw on bad input: it returns a configuration that reports itself as not
    // loaded and keeps its built-in values, such as the component key.
    const ConfigProduct config = ConfigProduct::fromJson(json);
    QCOMPARE(config.isLoaded(), loaded);
    QCOMPARE(config.componentKey, QStringLiteral("vistel-app"));
    if (loaded) QCOMPARE(config.terminalsBaseUrl, QStringLiteral("https://t.example"));
    else QVERIFY(config.terminalsBaseUrl.isEmpty());
  }

  // The file holds credentials: its error line names the place and the kind only.
  void deploymentSettingsErrorNamesPlaceAndKindOnly_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("error");
    QTest::newRow("unterminated password") << QByteArray("{\n  \"auth_password\": \"Zq9SecretPw77\n}")
                                           << "deployment settings file is malformed: not valid JSON at line 2, column 34: invalid string: "
                                              "control character "
                                              "U+000A (LF) must be escaped to \\u000A or \\n";
    // The same count without indentation but with the brace: the last character is in column 32,
    // and the missing quote is reported one past it.
    QTest::newRow("password at the end of the file") << QByteArray("{\"auth_password\": \"Zq9SecretPw77")
                                                     << "deployment settings file is malformed: not valid JSON at line 1, "
                                                        "column 33: invalid string: "
                                                        "missing closing quote";
    // Unlike the launch payload's error, which quotes the 17 it found, this one leaves out the
    // value, because a mistyped password is still a password.
    QTest::newRow("password typed as a number") << QByteArray("{\"auth_password\": 987654321}")
                                                << "deployment settings file is malformed: auth_password: is not a string";
    QTest::newRow("password typed as an object") << QByteArray("{\"log_push_password\": {\"p\": \"Zq9SecretPw77\"}}")
                                                 << "deployment settings file is malformed: log_push_password: is not a string";
    QTest::newRow("not an object") << QByteArray("\"Zq9SecretPw77\"")
                                   << "deployment settings file is malformed: is not an object";
  }
  void deploymentSettingsErrorNamesPlaceAndKindOnly() {
    QFETCH(QByteArray, json);
    QFETCH(QString, error);
    const ConfigProduct config = ConfigProduct::fromJson(json);
    // Compares the entire message, so any added detail, such as an excerpt of the input, fails the
    // test.
    QCOMPARE(config.loadError, error);
    QVERIFY(config.authPassword.isEmpty());
  }

  // Periods from the file are range-checked: 0 would make the subscription timer spin.
  void deploymentPeriodsOutOfRangeKeepTheDefault_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("period");
    QTest::addColumn<QString>("warning");
    QTest::newRow("in range") << QByteArray("{\"subscription_period_seconds\": 30}") << 30 << QString();
    QTest::newRow("zero") << QByteArray("{\"subscription_period_seconds\": 0}") << 60
                          << "subscription_period_seconds: 0 is outside 10..86400, the default 60 is used";
    QTest::newRow("negative") << QByteArray("{\"subscription_period_seconds\": -5}") << 60
                              << "subscription_period_seconds: -5 is outside 10..86400, the default 60 is used";
    // The value does not fit an int, and the warning still shows it in full. It therefore has to
    // be compared with the limits before it is narrowed, or it could turn into some unrelated
    // number.
    QTest::newRow("beyond int") << QByteArray("{\"subscription_period_seconds\": 1e18}") << 60
                                << "subscription_period_seconds: 1000000000000000000 is outside 10..86400, the default 60 is used";
  }
  void deploymentPeriodsOutOfRangeKeepTheDefault() {
    QFETCH(QByteArray, json);
    QFETCH(int, period);
    QFETCH(QString, warning);
    const ConfigProduct config = ConfigProduct::fromJson(json);
    // A value out of range costs that one setting its effect and adds a warning; the rest of the
    // file still counts as loaded.
    QVERIFY(config.isLoaded());
    QCOMPARE(config.subscriptionPeriodSeconds, period);
    QCOMPARE(config.loadWarnings, warning.isEmpty() ? QStringList() : QStringList{warning});
  }
};

// Written out instead of using a QTest main macro, because the test that throws from a timer needs
// GuardedApplication as the application object; under a plain one the exception would not be
// caught and logged. The application has to exist before the tests run, since they use timers and
// an event loop.
int main(int argc, char** argv) {
  GuardedApplication app(argc, argv);
  TestStartup test;
  return QTest::qExec(&test, argc, argv);
}
#include "test_startup.moc"
