/*
 * Checks what the display does as it starts: how it reads launch arguments, its own options, the
 * stored pairing and the deployment settings, and what it logs. Cases about starting use restart,
 * which empties the Registry and starts the services again on one shared home folder, so a pairing
 * carries over only through settings.ini. initTestCase names that folder before any service
 * exists, and cleanup drops the services and the file so that no case sees another's pairing. The
 * settings cases call ConfigProduct and ConfigSearch directly, on inline JSON or temporary
 * folders.
 */
#include "app/App.h"
#include "app/LaunchOptions.h"
#include "branding/config/SettingsKeys.h"
#include "support/app/GuardedApplication.h"
#include "support/app/Registry.h"
#include "branding/config/ConfigProduct.h"
#include "branding/config/ConfigSearch.h"
#include "support/libs/logger/LimitedConsoleOutput.h"
#include "app/services/link/ServicePayloads.h"
#include "support/tools/ToolsStorage.h"
#include "support/wrappers/WrapperPackageInfo.h"
#include "tests/common/TestSupport.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>
#include <sstream>

namespace {

// The spaces in "Касса 1" and "ООО Ромашка" matter: split at them, the payload becomes three
// arguments, as in the rows named after the shell.
const char* kPayload =
    "{\"connection\":{\"terminal_id\":\"plugin-1\",\"component_name\":\"iiko-plugin\"},"
    "\"terminal_info\":{\"terminal\":{\"id\":\"t1\",\"name\":\"Касса 1\"},\"terminal_group\":{\"id\":\"g1\",\"name\":\"Зал\"},"
    "\"restaurant\":{\"name\":\"Ромашка\",\"company_name\":\"ООО Ромашка\",\"address\":\"Москва\"}}}";

// Creates the parent folders first, since QFile does not. A failed open ends only this helper,
// with the case marked as failed. The content is on disk when it returns, because the QFile is
// destroyed here.
void writeFile(const QString& path, const QByteArray& content) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(content);
}

// A file that is missing or holds no JSON object gives an empty object, so callers have to check
// for emptiness before they compare two results.
QJsonObject readJsonObject(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QJsonDocument::fromJson(file.readAll()).object();
}

// Joins the entries with line breaks. The last one has none after it, so text that ends in a line
// break matches only if something follows.
QString logText() {
  QStringList lines;
  for (const auto& event : di<LimitedConsoleOutput>().getCash()) lines << event.text();
  return lines.join(u'\n');
}

// A start of the display's services on the same per-user folder, as after a restart.
void restart(const QStringList& args) {
  // The old services go first, so the new ones read their state from settings.ini instead of
  // sharing objects with the previous start. The settings path below names no file, so such a
  // start runs on the defaults.
  Registry::instance().reset();
  App::startServices(std::make_shared<ConfigProduct>(ConfigProduct::fromFile(QStringLiteral("/nonexistent/guest-display.json"))), args);
}

}  // namespace

class TestStartup : public QObject {
  Q_OBJECT

  QTemporaryDir home_;

 private slots:
  void initTestCase() { qputenv("GUEST_DISPLAY_HOME", home_.path().toUtf8()); }
  void cleanup() {
    Registry::instance().reset();
    // Removed after the services are gone, so that no live storage can write the file again.
    QFile::remove(home_.filePath(QStringLiteral("settings.ini")));
  }

  void parsesLaunchArguments_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("parsed");
    QTest::addColumn<QString>("logged");
    const QString payload = QString::fromUtf8(kPayload);
    QTest::newRow("no arguments") << QStringList{} << false << "Args is empty skip";
    QTest::newRow("one argument") << QStringList{payload} << true << "step2 payload {";
    // The pieces have to be joined with spaces again; any one of them alone is not valid JSON.
    QTest::newRow("split by the shell") << payload.split(u' ') << true << "step2 payload {";
    QTest::newRow("not JSON") << QStringList{"--fullscreen"} << false << "Error parse args";
    // Valid JSON is not enough: the top level has to be an object.
    QTest::newRow("not an object") << QStringList{"[1,2]"} << false << "Error parse args";
    QTest::newRow("no terminal_info") << QStringList{"{\"connection\":{\"terminal_id\":\"a\",\"component_name\":\"b\"}}"} << false
                                      << "Error parse args";
    // Replacing the quoted id with 17 keeps the JSON valid and breaks only the type. The error
    // names the path of the field and the value found.
    QTest::newRow("mistyped field") << QStringList{QString(payload).replace("\"plugin-1\"", "17")} << false
                                    << "connection.terminal_id: 17 is not a string";
  }
  void parsesLaunchArguments() {
    QFETCH(QStringList, args);
    QFETCH(bool, parsed);
    QFETCH(QString, logged);
    // Starts without arguments, so the log exists but no payload has been taken in before the call
    // under test.
    restart({});
    const auto payload = App::tryParsePayloadData(args);
    QCOMPARE(payload.has_value(), parsed);
    // Failing rows return an empty optional, which must not be dereferenced.
    if (parsed) QCOMPARE(QString::fromStdString(payload->connection.terminalId), QStringLiteral("plugin-1"));
    QVERIFY2(logText().contains(logged), qPrintable(logText()));
  }

  // Only a first argument starting with "--" (or "-h") is the display's own option; the
  // launch payload and Qt's single-dash options go on to the start as before.
  void answersItsOwnOptionsOnly_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");  // -1: the display starts
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    const QString payload = QString::fromUtf8(kPayload);
    QTest::newRow("no arguments") << QStringList{} << -1 << "" << "";
    QTest::newRow("launch payload") << QStringList{payload} << -1 << "" << "";
    QTest::newRow("payload split by the shell") << payload.split(u' ') << -1 << "" << "";
    // Only the first argument is looked at, so --help after a payload is left alone and the
    // display starts.
    QTest::newRow("option after the payload") << QStringList{payload, "--help"} << -1 << "" << "";
    QTest::newRow("Qt's platform option") << QStringList{"-platform", "offscreen", payload} << -1 << "" << "";
    QTest::newRow("help") << QStringList{"--help"} << 0 << "usage: guest-display [LAUNCH-PAYLOAD]" << "";
    QTest::newRow("short help") << QStringList{"-h"} << 0 << "GUEST_DISPLAY_CONFIG" << "";
    QTest::newRow("version") << QStringList{"--version"} << 0 << "guest-display " GD_VERSION "\nbuild number: " << "";
    // -v is answered too, although it has a single dash like Qt's own options.
    QTest::newRow("short version") << QStringList{"-v"} << 0 << "guest-display " GD_VERSION "\nbuild number: " << "";
    // The answer goes to the error stream, and the payload that follows does not make the display
    // start.
    QTest::newRow("unknown option") << QStringList{"--kiosk", payload} << LaunchOptions::exitUsage << ""
                                    << "guest-display: unknown option --kiosk\n\nusage: guest-display";
  }
  void answersItsOwnOptionsOnly() {
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    std::vector<std::string> storage{"guest-display"};
    for (const QString& arg : args) storage.push_back(arg.toStdString());
    // Filled in a second loop, once storage has its final size: growing the vector could move the
    // strings and leave these pointers dangling.
    std::vector<const char*> argv;
    for (const std::string& arg : storage) argv.push_back(arg.c_str());
    std::ostringstream printed;
    std::ostringstream errors;
    const std::optional<int> code = LaunchOptions::answer(static_cast<int>(argv.size()), argv.data(), printed, errors);
    // An empty optional means that the display should start; it is compared as -1, the value used
    // in the rows.
    QCOMPARE(code.value_or(-1), exitCode);
    QVERIFY2(QString::fromStdString(printed.str()).contains(out), printed.str().c_str());
    QVERIFY2(QString::fromStdString(errors.str()).startsWith(err), errors.str().c_str());
    // An empty expected text matches any output, so silence is checked separately for the rows
    // that start.
    if (!code) QVERIFY(printed.str().empty() && errors.str().empty());
  }

  // Four starts on one settings.ini: the first stores an older pairing, the second brings a
  // payload as its argument, the third has to find that payload stored, and the last comes after
  // clear and must find none.
  void launchPayloadReplacesThePairingAndSurvivesRestarts() {
    restart({});
    RootPayload stored{120, PayloadData::fromJson(JsonReader(Json::parse(kPayload)))};
    // The only difference between the two payloads, so the id tells which of them won.
    stored.payload.connection.terminalId = "older-plugin";
    di<ServicePayloads>().setData(stored);

    restart({QString::fromUtf8(kPayload)});
    // 1 and not the stored 120: the whole record is replaced, not just the payload inside it.
    QCOMPARE(di<ServicePayloads>().data()->secondsLeft, 1);
    QCOMPARE(di<ServicePayloads>().data()->payload.connection.terminalId, std::string("plugin-1"));
    QCOMPARE(App::startPayloadData()->connection.terminalId, std::string("plugin-1"));

    restart({});
    QVERIFY(di<ServicePayloads>().isPaired());
    QCOMPARE(di<ServicePayloads>().data()->payload.connection.terminalId, std::string("plugin-1"));
    // The start payload comes from the arguments only. A pairing read back from storage counts as
    // paired but not as a start payload.
    QVERIFY(!App::startPayloadData().has_value());

    di<ServicePayloads>().clear();
    // The line break at the end demands that nothing follows the word null on that line.
    QVERIFY(logText().contains(QStringLiteral("[ServicePayloads.setData] Вызван null\n")));
    // clear has to remove the stored copy as well, or this start would bring the pairing back.
    restart({});
    QVERIFY(!di<ServicePayloads>().isPaired());
  }

  // A broken record must not stop the start. It is logged as an error and its key is removed, so
  // the next start does not meet it again.
  void corruptedStoredPairingIsDropped() {
    restart({});
    // JSON cut off after a key, put under the key from which the next start reads the pairing.
    di<ToolsStorage>().putString(SettingsKeys::payload.name, QStringLiteral("{\"seconds_left\":"));
    restart({});
    QVERIFY(!di<ServicePayloads>().isPaired());
    QVERIFY(!di<ToolsStorage>().getStringNullable(SettingsKeys::payload.name).has_value());
    QVERIFY(logText().contains(QStringLiteral("[E] [ServicePayloads.init]")));
  }

  void startupMarksDebugToolsAndLogsTheVersion() {
    restart({});
    // The case never sets this flag itself, so the value has to come from the start.
    QVERIFY(di<ToolsStorage>().getBool(QStringLiteral("ServiceZelborDebug.keyDebugEnabled")));
    QVERIFY(logText().contains(QStringLiteral("[I] [App.init] Версия приложения: ") + QStringLiteral(GD_VERSION)));
    // No settings file in this test: said once, clearly.
    QVERIFY(logText().contains(QStringLiteral("Настройки развёртывания не загружены")));
  }

  void versionLabel_data() {
    QTest::addColumn<QString>("build");
    QTest::addColumn<QString>("label");
    QTest::newRow("with build") << "57" << "1.4.2.57";
    QTest::newRow("empty build") << "" << "1.4.2";
    // Blanks count as no build number; otherwise the label would end in a dot and spaces.
    QTest::newRow("blank build") << "  " << "1.4.2";
  }
  void versionLabel() {
    QFETCH(QString, build);
    QFETCH(QString, label);
    QCOMPARE(WrapperPackageInfo(QStringLiteral("1.4.2"), build).versionLabel(), label);
  }

  // Qt does not support exceptions that leave an event handler. GuardedApplication, created in
  // main, has to catch this one, log it and keep the event loop running.
  void exceptionsFromCallbacksAreLoggedAndTheLoopGoesOn() {
    restart({});
    bool after = false;
    QTimer::singleShot(0, [] { throw std::runtime_error("kaput"); });
    // Due after the throwing timer in the same loop, so it fires only if the loop survived.
    QTimer::singleShot(5, [&] { after = true; });
    QTRY_VERIFY(after);
    // The place stays in the one entry, its line breaks escaped.
    QVERIFY2(logText().contains(QStringLiteral("[E] Unhandled error: kaput\\nevent ")), qPrintable(logText()));
  }

  void deploymentSettingsFile_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("loaded");
    QTest::newRow("valid") << QByteArray("{\"terminals_base_url\":\"https://t.example\",\"auth_password\":\"p\"}") << true;
    QTest::newRow("malformed") << QByteArray("{\"terminals_base_url\":") << false;
    QTest::newRow("wrong type") << QByteArray("{\"terminals_base_url\":5}") << false;
    QTest::newRow("not an object") << QByteArray("[]") << false;
  }
  // Any fault in the file makes the whole of it count as not loaded. The component key still has
  // its default then, while the base URL stays empty.
  void deploymentSettingsFile() {
    QFETCH(QByteArray, json);
    QFETCH(bool, loaded);
    const ConfigProduct config = ConfigProduct::fromJson(json);
    QCOMPARE(config.isLoaded(), loaded);
    // Holds for every row, loaded or not, because the JSON never mentions this key.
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
    // The same count on one line: the brace, 15, colon, space, quote and 13 make 32, so the input
    // ends at column 33.
    QTest::newRow("password at the end of the file") << QByteArray("{\"auth_password\": \"Zq9SecretPw77")
                                                     << "deployment settings file is malformed: not valid JSON at line 1, "
                                                        "column 33: invalid string: "
                                                        "missing closing quote";
    // The number itself is left out, unlike the launch payload's error, which quotes the mistyped
    // value.
    QTest::newRow("password typed as a number") << QByteArray("{\"auth_password\": 987654321}")
                                                << "deployment settings file is malformed: auth_password: is not a string";
    QTest::newRow("password typed as an object") << QByteArray("{\"log_push_password\": {\"p\": \"Zq9SecretPw77\"}}")
                                                 << "deployment settings file is malformed: log_push_password: is not a string";
    // Here the whole document is the password, so the message can say only what is wrong and not
    // quote the content.
    QTest::newRow("not an object") << QByteArray("\"Zq9SecretPw77\"")
                                   << "deployment settings file is malformed: is not an object";
  }
  void deploymentSettingsErrorNamesPlaceAndKindOnly() {
    QFETCH(QByteArray, json);
    QFETCH(QString, error);
    const ConfigProduct config = ConfigProduct::fromJson(json);
    // Compares the whole message, so a piece of the file's content anywhere in it fails the row.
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
    // Does not fit an int, so the range has to be checked before the value is narrowed. The
    // warning still shows the number in full.
    QTest::newRow("beyond int") << QByteArray("{\"subscription_period_seconds\": 1e18}") << 60
                                << "subscription_period_seconds: 1000000000000000000 is outside 10..86400, the default 60 is used";
  }
  void deploymentPeriodsOutOfRangeKeepTheDefault() {
    QFETCH(QByteArray, json);
    QFETCH(int, period);
    QFETCH(QString, warning);
    const ConfigProduct config = ConfigProduct::fromJson(json);
    // A period out of range is only a warning: the file counts as loaded and its other settings
    // stay in use.
    QVERIFY(config.isLoaded());
    QCOMPARE(config.subscriptionPeriodSeconds, period);
    QCOMPARE(config.loadWarnings, warning.isEmpty() ? QStringList() : QStringList{warning});
  }

  // Which settings file the display reads, by the files that exist. Each place is its own
  // folder under one temporary root: "env" (GUEST_DISPLAY_CONFIG), "exe" (beside the program),
  // "user" ($XDG_CONFIG_HOME) and "system" (/etc).
  void deploymentSettingsSearchOrder_data() {
    QTest::addColumn<bool>("namedByEnvironment");
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("chosen");
    const QStringList all{"env", "exe", "user", "system"};
    QTest::newRow("environment first") << true << all << "env/guest-display.json";
    // A file named by the environment is chosen even if it does not exist, and the other three are
    // not tried. A mistyped path then shows up as an error instead of quietly giving other
    // settings.
    QTest::newRow("environment names a missing file") << true << QStringList{"exe", "user", "system"}
                                                      << "env/guest-display.json";
    QTest::newRow("beside the program") << false << QStringList{"exe", "user", "system"} << "exe/guest-display.json";
    QTest::newRow("user folder before the system one") << false << QStringList{"user", "system"}
                                                       << "user/guest-display/guest-display.json";
    QTest::newRow("system folder last") << false << QStringList{"system"} << "system/guest-display/guest-display.json";
    QTest::newRow("none") << false << QStringList{} << "";
  }
  void deploymentSettingsSearchOrder() {
    QFETCH(bool, namedByEnvironment);
    QFETCH(QStringList, existing);
    QFETCH(QString, chosen);
    QTemporaryDir root;
    const QDir dir(root.path());
    const ConfigSearch::Places places{namedByEnvironment ? dir.filePath("env/guest-display.json") : QString(),
                                      dir.filePath("exe"), dir.filePath("user"), dir.filePath("system")};
    const QStringList files = ConfigSearch::candidates(places);
    // An empty environment path adds no candidate, which leaves the three fixed places.
    QCOMPARE(files.size(), namedByEnvironment ? 4 : 3);
    for (const QString& place : existing) {
      // Finds the candidate by its folder, so the rows need not repeat the layout: the user and
      // system places have a guest-display subfolder, the program's folder has none. The slash
      // keeps a folder from matching another whose name merely begins the same.
      const auto file = std::find_if(files.begin(), files.end(), [&](const QString& f) { return f.startsWith(dir.filePath(place) + u'/'); });
      // Returns before the end iterator would be dereferenced below.
      QVERIFY(file != files.end());
      writeFile(*file, "{}");
    }
    // With no file expected the result is an empty path. Joining an empty name to the root would
    // give the root folder itself.
    QCOMPARE(ConfigSearch::locate(places), chosen.isEmpty() ? QString() : dir.filePath(chosen));
  }

  // The real places: $XDG_CONFIG_HOME is honoured, the file used is logged, and without any
  // file the error lists every place that was tried.
  void deploymentSettingsFromTheUserConfigFolderAreLogged() {
    QTemporaryDir xdg;
    const QByteArray previousXdg = qgetenv("XDG_CONFIG_HOME");
    const QByteArray previousNamed = qgetenv(ConfigSearch::environmentVariable);
    qputenv("XDG_CONFIG_HOME", xdg.path().toUtf8());
    // A file named here would win over the user folder, so the variable has to go for the two
    // loads.
    qunsetenv(ConfigSearch::environmentVariable);
    const QString file = xdg.filePath(QStringLiteral("guest-display/guest-display.json"));
    // Loaded before the file is written, to get the error that lists the places tried; the second
    // load below finds the file.
    const ConfigProduct missing = ConfigProduct::load();
    writeFile(file, "{\"terminals_base_url\":\"https://t.example\"}");
    const ConfigProduct found = ConfigProduct::load();
    // Put back before the first check, since a failing check returns at once and would leave later
    // cases with the temporary folder.
    qputenv("XDG_CONFIG_HOME", previousXdg);
    if (!previousNamed.isEmpty()) qputenv(ConfigSearch::environmentVariable, previousNamed);

    // On a machine with the system file installed the first load may succeed, so its error is
    // checked only without that file. The second load is not affected, as the user folder comes
    // before the system one.
    if (!QFileInfo::exists(QStringLiteral("/etc/guest-display/guest-display.json"))) {
      QVERIFY(!missing.isLoaded());
      QVERIFY2(missing.loadError.contains(u'[' + file + u']') && missing.loadError.contains(QStringLiteral("[/etc/guest-display/guest-display.json]")),
               qPrintable(missing.loadError));
    }
    QVERIFY(found.isLoaded());
    QCOMPARE(found.sourcePath, file);
    QCOMPARE(found.terminalsBaseUrl, QStringLiteral("https://t.example"));
    // Starts the services directly and not through restart, which would replace the configuration
    // found here with one that is not loaded.
    Registry::instance().reset();
    App::startServices(std::make_shared<ConfigProduct>(found), {});
    QVERIFY2(logText().contains(QStringLiteral("[I] [App.init] Настройки развёртывания: файл [") + file + u']'), qPrintable(logText()));
  }

  // The settings file the package installs: the same keys as the documented example, every
  // credential empty, and it loads without a warning.
  void shippedDeploymentSettingsHoldNoCredential() {
    const QString shippedPath = sourcePath(QStringLiteral("config/guest-display.json"));
    const QJsonObject shipped = readJsonObject(shippedPath);
    const QJsonObject example = readJsonObject(sourcePath(QStringLiteral("config/guest-display.example.json")));
    // Two unreadable files would both give an empty object and compare equal below.
    QVERIFY(!example.isEmpty());
    // QJsonObject returns its keys sorted, so the order in the files does not matter.
    QCOMPARE(shipped.keys(), example.keys());
    const ConfigProduct config = ConfigProduct::fromFile(shippedPath);
    QVERIFY2(config.isLoaded(), qPrintable(config.loadError));
    QVERIFY(config.loadWarnings.isEmpty());
    // Checks the credentials as the program reads them; the loop below checks the raw keys.
    for (const QString& credential : {config.authPassword, config.errorReportingDsn, config.defaultSettingsPin,
                                      config.logPushPassword, config.configBackendKey, config.figmaToken})
      QVERIFY(credential.isEmpty());
    // Goes by words in the key names, so a credential added to the file later is caught even if
    // the list above does not know it. component_key contains one of the words but is no secret,
    // and has to keep its fixed value.
    for (const QString& key : shipped.keys())
      if (key.contains(QStringLiteral("password")) || key.contains(QStringLiteral("key")) || key.contains(QStringLiteral("token")) ||
          key.contains(QStringLiteral("pin")) || key.contains(QStringLiteral("dsn")))
        QVERIFY2(shipped.value(key).toString() == (key == QStringLiteral("component_key") ? QStringLiteral("vistel-app") : QString()),
                 qPrintable(key));
  }
};

// Uses GuardedApplication and not one of QtTest's main macros, because the case with the throwing
// callback relies on its exception handling.
int main(int argc, char** argv) {
  GuardedApplication app(argc, argv);
  TestStartup test;
  return QTest::qExec(&test, argc, argv);
}
#include "test_startup.moc"
