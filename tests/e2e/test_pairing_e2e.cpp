#include "tests/common/QmlWarnings.h"
#include "app/App.h"
#include "app/dialogs/Dialogs.h"
#include "app/services/pairing/PairingCodeGuard.h"
#include "app/services/link/ServiceAppContext.h"
#include "app/services/pairing/ServiceAuth.h"
#include "app/services/link/ServicePayloads.h"
#include "app/services/link/ServiceTerminals.h"
#include "branding/config/ConfigProduct.h"
#include "branding/config/SettingsKeys.h"
#include "support/app/Registry.h"
#include "support/libs/json/JsonReader.h"
#include "support/libs/logger/LimitedConsoleOutput.h"
#include "support/tools/ToolsStorage.h"
#include "tests/e2e/PosSimProcess.h"
#include "tests/views/service/ScreenDriver.h"
#include "views/QmlModule.h"
#include "views/service/ConnectViewModel.h"
#include "views/widgets/DialogHost.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace ScreenDriver;

namespace {

const char* kPin = "2580";

QString readFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString logText() {
  if (!Registry::instance().isRegistered<LimitedConsoleOutput>()) return QString();
  QStringList lines;
  for (const auto& event : di<LimitedConsoleOutput>().getCash()) lines << event.text();
  return lines.join(u'\n');
}

}  // namespace

// A display started without a pairing, run in this process with its real services and
// window, against pos-sim and its broker: the operator pairs it by typing the code the
// simulator printed, checks the status and unpairs it, all with key presses and clicks.
class TestPairingEndToEnd : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;
  PosSimProcess sim_{dir_.filePath(QStringLiteral("state"))};
  QNetworkAccessManager network_;
  QString control_;
  QString code_;
  QString restaurant_;
  QString terminal_;
  QString plugin_;
  std::unique_ptr<App> app_;
  QQuickWindow* window_ = nullptr;

  QString state(const QString& name) const { return dir_.filePath(QStringLiteral("state/") + name); }

  int post(const QString& path, const Json& body) {
    QNetworkRequest request(QUrl(control_ + path));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    QNetworkReply* reply = network_.post(request, QByteArray::fromStdString(body.dump()));
    QEventLoop loop;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    reply->deleteLater();
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  }

  void startDisplay() {
    app_ = std::make_unique<App>();
    app_->start(std::make_shared<ConfigProduct>(ConfigProduct::load()), {},
                {QmlModule::fileUrl(QStringLiteral("views/Main.qml")), [](QQmlEngine& engine) {
                   QmlModule::setUpEngine(engine);
                   failOnQmlWarnings(engine);
                 }});
    window_ = App::window();
    QVERIFY(window_);
    window_->setVisibility(QWindow::Windowed);
    window_->resize(1024, 768);
    window_->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(window_));
  }

  QQuickItem* item(const QString& name) const { return visibleItem(window_->contentItem(), name); }
  DialogHost& host() const { return *window_->findChild<DialogHost*>(); }
  QString topDialog() const {
    GeneralDialogModel* top = host().dialogs()->top();
    return top ? top->name() : QString();
  }
  ConnectViewModel* connectDialog() const {
    QQuickItem* dialog = item(QStringLiteral("DialogConnect"));
    return dialog ? dialog->findChild<ConnectViewModel*>() : nullptr;
  }
  void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(window_, key, modifiers); }
  void type(const QString& text) { typeText(window_, text); }
  void retype(const QString& text) {
    key(Qt::Key_A, Qt::ControlModifier);
    key(Qt::Key_Backspace);
    type(text);
  }
  void click(const QString& name) {
    QQuickItem* target = item(name);
    QVERIFY2(target, qPrintable(name));
    QTest::mouseClick(window_, Qt::LeftButton, Qt::NoModifier, centreOf(target));
  }
  // Waits until no request runs (the progress overlay is gone) and the dialogs settled.
  void waitIdle() {
    QTRY_VERIFY_WITH_TIMEOUT(!host().progressShown(), 30000);
    QTest::qWait(300);
  }
  int payloadRequests() const { return int(logText().count(QStringLiteral("/api/v1/payload/"))); }
  // A dialog takes keys once its first 300 ms are over.
  // The top dialog takes keys only after its first moments; under load those start late.
  void waitForKeys() {
    QTRY_VERIFY_WITH_TIMEOUT(host().dialogs()->top() && host().dialogs()->top()->acceptsKeys(), 10000);
    // The field's read-only binding follows on the same turn; one more pass of events.
    QTest::qWait(50);
  }
  // The right code, its confirmation dismissed: the count of wrong codes starts again.
  void rightCodeDismissed() {
    retype(code_);
    key(Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(topDialog(), QStringLiteral("alert"), 20000);
    waitIdle();
    key(Qt::Key_Escape);
    QTRY_COMPARE(topDialog(), QStringLiteral("connect"));
    waitForKeys();
  }
  QString errorLine() const {
    QQuickItem* line = item(QStringLiteral("DialogConnect_error"));
    return line ? line->property("text").toString() : QString();
  }

 private slots:
  void initTestCase() {
    QByteArray output;
    QVERIFY2(sim_.start({"--no-script", "--settings-pin", QString::fromLatin1(kPin)}, &output), output.constData());
    const Json info = Json::parse(readFile(state("sim.json")).toStdString());
    control_ = QString::fromStdString(info.at("control_url").get<std::string>());
    code_ = QString::fromStdString(info.at("pairing_code").get<std::string>());
    QVERIFY(!code_.isEmpty());
    QVERIFY2(output.contains(code_.toUtf8()), "pos-sim prints the pairing code");
    const Json payload = Json::parse(readFile(state("launch-payload.json")).toStdString());
    restaurant_ = QString::fromStdString(payload.at("terminal_info").at("restaurant").at("name").get<std::string>());
    terminal_ = QString::fromStdString(payload.at("terminal_info").at("terminal").at("id").get<std::string>());
    plugin_ = QString::fromStdString(payload.at("connection").at("terminal_id").get<std::string>());

    QDir().mkpath(dir_.filePath("home"));
    qputenv("GUEST_DISPLAY_HOME", dir_.filePath("home").toUtf8());
    qputenv("GUEST_DISPLAY_CONFIG", state("display-config.json").toUtf8());
    QmlModule::registerTypes();
  }

  void cleanupTestCase() {
    app_.reset();
    sim_.stop();
  }

  void unpairedDisplayAsksForACode() {
    startDisplay();
    QTRY_COMPARE_WITH_TIMEOUT(topDialog(), QStringLiteral("connect"), 10000);
    QVERIFY(!host().dialogs()->top()->cancelable());
    QTRY_VERIFY(hasKeyboard(window_, item(QStringLiteral("DialogConnect_field"))));
    waitForKeys();
  }

  // Unknown codes, however odd, go out as one path segment and come back as the error line;
  // an edit clears it. A 400 shows the default alert instead.
  void wrongCodesShowTheErrorLine() {
    const QStringList codes = {QStringLiteral("NO-SUCH"), QStringLiteral("a b"), QStringLiteral("a/b"),
                               QStringLiteral(".."), QStringLiteral("код№1")};
    for (const QString& code : codes) {
      // Five wrong codes in a row would lock code entry.
      if (code == codes.last()) rightCodeDismissed();
      retype(code);
      QTRY_COMPARE(connectDialog()->code(), code);
      key(Qt::Key_Return);
      QTRY_VERIFY2_WITH_TIMEOUT(connectDialog()->isCodeError(), qPrintable(code), 20000);
      waitIdle();
      QCOMPARE(topDialog(), QStringLiteral("connect"));
      QCOMPARE(errorLine(), QStringLiteral("Неверный код"));
      // Under the field, not above it.
      QVERIFY(item(QStringLiteral("DialogConnect_error"))->mapToScene({0, 0}).y() >
              item(QStringLiteral("DialogConnect_field"))->mapToScene({0, 0}).y());
      QVERIFY(!di<ServicePayloads>().isPaired());
    }
    type(QStringLiteral("x"));
    QTRY_VERIFY(!connectDialog()->isCodeError());
    QVERIFY(!texts(item(QStringLiteral("DialogConnect"))).contains(QStringLiteral("Неверный код")));

    // 10,000 characters (set at once: typing them would take minutes): no crash, one
    // answer, nothing stored.
    connectDialog()->setCode(QString(10000, u'9'));
    key(Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(connectDialog()->isCodeError() || topDialog() == QStringLiteral("alert"), 20000);
    waitIdle();
    if (topDialog() == QStringLiteral("alert")) key(Qt::Key_Return);
    QTRY_COMPARE(topDialog(), QStringLiteral("connect"));
    QVERIFY(!di<ServicePayloads>().isPaired());

    QCOMPARE(post("/control/fault", Json{{"target", "payloads"}, {"status", 400}, {"count", 1}}), 200);
    retype(QStringLiteral("BAD"));
    key(Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(topDialog(), QStringLiteral("alert"), 20000);
    QVERIFY(!connectDialog()->isCodeError());
    waitIdle();
    key(Qt::Key_Return);
    QTRY_COMPARE(topDialog(), QStringLiteral("connect"));
  }

  // A 429 of the payloads service refuses code entry for its Retry-After, said under the
  // field instead of an alert.
  void serverThrottleRefusesCodeEntryForItsWait() {
    QCOMPARE(post("/control/fault", Json{{"target", "payloads"}, {"status", 429}, {"count", 1}, {"headers", Json{{"Retry-After", "2"}}}}), 200);
    retype(QStringLiteral("SLOW"));
    key(Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(connectDialog()->locked(), 20000);
    QTRY_VERIFY(!host().progressShown());
    QCOMPARE(topDialog(), QStringLiteral("connect"));
    QVERIFY2(errorLine().startsWith(QStringLiteral("Сервер ограничил попытки. Повторите через ")), qPrintable(errorLine()));
    QVERIFY(!connectDialog()->buttonEnabled());
    const int before = payloadRequests();
    key(Qt::Key_Return);
    QTest::qWait(100);
    QCOMPARE(payloadRequests(), before);
    QTRY_VERIFY_WITH_TIMEOUT(!connectDialog()->locked(), 4000);
    QCOMPARE(errorLine(), QString());
    QVERIFY(connectDialog()->buttonEnabled());
  }

  // A reply without the pairing's fields is an error alert; nothing is stored.
  void payloadWithMissingFieldsStoresNothing() {
    QCOMPARE(post("/control/fault", Json{{"target", "payloads"}, {"status", 200}, {"count", 1}, {"body", Json{{"seconds_left", 60}}}}), 200);
    retype(code_);
    key(Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(topDialog(), QStringLiteral("alert"), 20000);
    waitIdle();
    QVERIFY(!texts(item(QStringLiteral("WidgetAlert"))).join(u' ').contains(restaurant_));
    key(Qt::Key_Return);
    QTRY_COMPARE(topDialog(), QStringLiteral("connect"));
    QVERIFY(!di<ServicePayloads>().isPaired());
    QVERIFY(!di<ToolsStorage>().getStringNullable(SettingsKeys::payload.name).has_value());
  }

  // Pressing again while the request runs sends nothing more.
  void doublePressSendsOneRequest() {
    retype(QStringLiteral("TWICE"));
    const int before = payloadRequests();
    key(Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(connectDialog()->isCodeError(), 20000);
    waitIdle();
    const int single = payloadRequests() - before;
    QVERIFY(single > 0);

    type(QStringLiteral("2"));
    QCOMPARE(post("/control/fault", Json{{"target", "delay"}, {"ms", 1500}}), 200);
    const int start = payloadRequests();
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    click(QStringLiteral("DialogConnect_button"));
    key(Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(connectDialog()->isCodeError(), 20000);
    waitIdle();
    QCOMPARE(post("/control/fault", Json{{"target", "delay"}, {"ms", 0}}), 200);
    QCOMPARE(payloadRequests() - start, single);
  }

  // The confirmation names the restaurant; dismissing or cancelling it stores nothing and
  // keeps the code.
  void dismissedConfirmationStoresNothing() {
    for (const QString how : {"escape", "cancel", "barrier"}) {
      retype(code_);
      key(Qt::Key_Return);
      QTRY_COMPARE_WITH_TIMEOUT(topDialog(), QStringLiteral("alert"), 20000);
      waitIdle();
      QVERIFY2(texts(item(QStringLiteral("WidgetAlert"))).contains(QStringLiteral("Вы хотите подключить терминал в\u00A0ресторане ") + restaurant_ + u'?'),
               qPrintable(texts(item(QStringLiteral("WidgetAlert"))).join(" | ")));
      if (how == "escape") key(Qt::Key_Escape);
      else if (how == "cancel") click(QStringLiteral("WidgetAlert_secondary"));
      else QTest::mouseClick(window_, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
      QTRY_COMPARE(topDialog(), QStringLiteral("connect"));
      QVERIFY(!di<ServicePayloads>().isPaired());
      QCOMPARE(connectDialog()->code(), code_);
      QVERIFY(!connectDialog()->busy());
    }
  }

  // A failed token fetch shows the error alert; a cancelled one is no error, and the button
  // works again at once.
  void tokenFailureShowsAnAlertAndACancelIsQuiet() {
    di<ServiceAuth>().clear();
    QCOMPARE(post("/control/fault", Json{{"target", "token"}, {"status", 500}, {"count", 1}}), 200);
    retype(code_);
    key(Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(topDialog(), QStringLiteral("alert"), 20000);
    waitIdle();
    QVERIFY(host().dialogs()->top()->alert()->isError());
    key(Qt::Key_Return);
    QTRY_COMPARE(topDialog(), QStringLiteral("connect"));
    QVERIFY(!connectDialog()->busy());
    QVERIFY(!di<ServicePayloads>().isPaired());

    const qsizetype failures = logText().count(QStringLiteral("Failed get new token"));
    QVERIFY(failures > 0);
    QCOMPARE(post("/control/fault", Json{{"target", "delay"}, {"ms", 2000}}), 200);
    key(Qt::Key_Return);
    QTRY_VERIFY(host().progressShown());
    key(Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!connectDialog()->busy(), 500);
    QVERIFY(connectDialog()->buttonEnabled());
    QTest::qWait(2500);  // the cancelled call comes back meanwhile
    QCOMPARE(post("/control/fault", Json{{"target", "delay"}, {"ms", 0}}), 200);
    QCOMPARE(topDialog(), QStringLiteral("connect"));
    QCOMPARE(logText().count(QStringLiteral("Failed get new token")), failures);
    QVERIFY(!di<ServiceAuth>().isContainsToken());
  }

  // A failed connect or subscription shows the error alert and leaves the display unpaired,
  // never stored and connected but not subscribed.
  void failedPairingStepShowsTheAlertAndLeavesTheDisplayUnpaired() {
    for (const char* step : {"terminals", "tasks"}) {
      QCOMPARE(post("/control/fault", Json{{"target", step}, {"status", 500}, {"count", 1}}), 200);
      retype(code_);
      key(Qt::Key_Return);
      QTRY_COMPARE_WITH_TIMEOUT(topDialog(), QStringLiteral("alert"), 20000);
      waitIdle();
      key(Qt::Key_Return);
      QTRY_VERIFY2_WITH_TIMEOUT(topDialog() == QStringLiteral("alert") && host().dialogs()->top()->alert()->isError(), step, 30000);
      waitIdle();
      QVERIFY2(!di<ServicePayloads>().isPaired(), step);
      QVERIFY(!di<ToolsStorage>().getStringNullable(SettingsKeys::payload.name).has_value());
      QVERIFY(!di<ServiceTerminals>().connectData().has_value());
      QVERIFY(!di<ServiceTerminals>().isTimerArmed());
      key(Qt::Key_Return);
      QTRY_COMPARE(topDialog(), QStringLiteral("connect"));
      QVERIFY(!connectDialog()->busy());
    }
  }

  // Escape on the overlay while the display pairs: unpaired, the button works again at
  // once, and the connect that comes back late changes nothing.
  void cancelledPairingLeavesTheDisplayUnpaired() {
    retype(code_);
    key(Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(topDialog(), QStringLiteral("alert"), 20000);
    waitIdle();
    QCOMPARE(post("/control/fault", Json{{"target", "delay"}, {"ms", 1500}}), 200);
    key(Qt::Key_Return);
    QTRY_VERIFY(host().progressShown());
    QTest::qWait(200);
    key(Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!connectDialog()->busy(), 500);
    QVERIFY(!di<ServicePayloads>().isPaired());
    // The connect comes back meanwhile and starts its broker link: undone again.
    QTRY_VERIFY_WITH_TIMEOUT(logText().contains(QStringLiteral("Привязка отменена оператором")), 1000);
    QTest::qWait(3000);
    QCOMPARE(post("/control/fault", Json{{"target", "delay"}, {"ms", 0}}), 200);
    QTRY_VERIFY_WITH_TIMEOUT(!di<ServiceTerminals>().connectData().has_value(), 45000);
    QCOMPARE(topDialog(), QStringLiteral("connect"));
    QVERIFY(!di<ServicePayloads>().isPaired());
    QVERIFY(!di<ToolsStorage>().getStringNullable(SettingsKeys::payload.name).has_value());
    QVERIFY(!di<ServiceTerminals>().isTimerArmed());
    QCOMPARE(connectDialog()->code(), code_);
  }

  // Confirmed: the pairing is stored, the display connects and subscribes, the status
  // dialog names the terminal and restaurant, and a context the plugin publishes is drawn.
  void pairsConnectsSubscribesAndDraws() {
    key(Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(topDialog(), QStringLiteral("alert"), 20000);
    waitIdle();
    key(Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(topDialog(), QStringLiteral("status"), 30000);
    QVERIFY(di<ServicePayloads>().isPaired());
    QVERIFY(di<ToolsStorage>().getStringNullable(SettingsKeys::payload.name).has_value());
    QVERIFY(di<ServiceTerminals>().connectData().has_value());
    QTRY_VERIFY_WITH_TIMEOUT(logText().contains(QStringLiteral("sendSubscribe[ручной] ответ status[3]")), 30000);
    waitIdle();
    QCOMPARE(host().dialogs()->count(), 1);
    QVERIFY2(texts(item(QStringLiteral("DialogStatus"))).contains(QStringLiteral("Терминал №") + terminal_ + QStringLiteral("\u2028в ресторане ") + restaurant_),
             qPrintable(texts(item(QStringLiteral("DialogStatus"))).join(" | ")));

    Json context = Json::parse(readFile(QDir(qEnvironmentVariable("GD_SOURCE_DIR")).filePath("tests/app/models/data/full_context.json")).toStdString());
    context["terminalId"] = plugin_.toStdString();
    context["greetingPromoImages"] = Json::array();
    context.erase("currentIikoScreen");
    QTRY_VERIFY_WITH_TIMEOUT(logText().contains(QStringLiteral("onConsumer Channel")), 30000);
    QCOMPARE(post("/control/context", context), 200);
    QTRY_VERIFY_WITH_TIMEOUT(di<ServiceAppContext>().context().has_value() && di<ServiceAppContext>().context()->order, 30000);
    key(Qt::Key_Escape);
    QTRY_COMPARE(topDialog(), QString());
    QTRY_VERIFY(item(QStringLiteral("WidgetClient")));
  }

  // Unpairing from the settings path forgets the pairing and the guest on screen; the
  // next start asks for a code again.
  void unpairingClearsTheStoreAndTheScreenAndSurvivesARestart() {
    QTest::qWait(300);
    QTest::mouseDClick(window_, Qt::LeftButton, Qt::NoModifier, QPoint(700, 400));
    QTRY_VERIFY(item(QStringLiteral("orderSettingsIcon")));
    // The title bar lays its icons out on the next polish; a click before it lands beside them.
    QTest::qWait(300);
    click(QStringLiteral("orderSettingsIcon"));
    QTRY_COMPARE(topDialog(), QStringLiteral("settings_pin"));
    waitForKeys();
    type(QString::fromLatin1(kPin));
    key(Qt::Key_Return);
    QTRY_COMPARE(topDialog(), QStringLiteral("status"));
    waitForKeys();
    // Enter never unpairs: the button is destructive.
    key(Qt::Key_Return);
    QTest::qWait(100);
    QCOMPARE(topDialog(), QStringLiteral("status"));
    click(QStringLiteral("DialogStatus_button"));
    QTRY_COMPARE(topDialog(), QStringLiteral("alert"));
    // The status dialog may still be fading out above it for a moment.
    QTRY_VERIFY2(texts(item(QStringLiteral("WidgetAlert"))).contains(QStringLiteral("Вы хотите отключить терминал в ресторане ") + restaurant_),
                 qPrintable(texts(item(QStringLiteral("WidgetAlert"))).join(" | ")));
    waitForKeys();
    key(Qt::Key_Return);
    QTest::qWait(100);
    QCOMPARE(topDialog(), QStringLiteral("alert"));
    click(QStringLiteral("WidgetAlert_primary"));
    QTRY_COMPARE(topDialog(), QStringLiteral("connect"));
    QVERIFY(!host().dialogs()->top()->cancelable());
    QVERIFY(!di<ServicePayloads>().isPaired());
    QVERIFY(!di<ServiceTerminals>().connectData().has_value());
    QVERIFY(!di<ToolsStorage>().getStringNullable(SettingsKeys::payload.name).has_value());
    QTRY_VERIFY(!item(QStringLiteral("WidgetClient")));
    QVERIFY(!di<ServiceAppContext>().context().has_value());
    // As a number of its own: four digits turn up inside timestamps and ids by chance.
    const QRegularExpression pin(QStringLiteral("(?<![0-9A-Za-z])%1(?![0-9A-Za-z])").arg(QString::fromLatin1(kPin)));
    const QRegularExpressionMatch leak = pin.match(logText());
    QVERIFY2(!leak.hasMatch(), qPrintable(logText().mid(std::max<qsizetype>(0, leak.capturedStart() - 200), 400)));

    app_.reset();
    window_ = nullptr;
    startDisplay();
    QTRY_COMPARE_WITH_TIMEOUT(topDialog(), QStringLiteral("connect"), 10000);
    QVERIFY(!di<ServicePayloads>().isPaired());
  }

  // Closing the pairing dialog while the display pairs lets the pairing finish: stored,
  // connected, subscribed and the renewal timer armed, never half of it.
  void closingTheDialogMidPairingCompletesIt() {
    waitForKeys();
    retype(code_);
    key(Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(topDialog(), QStringLiteral("alert"), 20000);
    waitIdle();
    const qsizetype subscribed = logText().count(QStringLiteral("sendSubscribe[ручной] ответ status[3]"));
    QCOMPARE(post("/control/fault", Json{{"target", "delay"}, {"ms", 1500}}), 200);
    key(Qt::Key_Return);
    QTRY_VERIFY(host().progressShown());
    host().clearBackStack();
    QTRY_VERIFY_WITH_TIMEOUT(logText().count(QStringLiteral("sendSubscribe[ручной] ответ status[3]")) > subscribed, 30000);
    QCOMPARE(post("/control/fault", Json{{"target", "delay"}, {"ms", 0}}), 200);
    waitIdle();
    QVERIFY(di<ServicePayloads>().isPaired());
    QVERIFY(di<ServiceTerminals>().connectData().has_value());
    QVERIFY(di<ServiceTerminals>().isTimerArmed());
    QCOMPARE(topDialog(), QString());
  }

  // Five wrong codes in a row lock code entry for 30 s: the line under the field counts
  // down, and nothing is sent meanwhile.
  void fiveWrongCodesLockCodeEntry() {
    QCOMPARE(post("/control/code-throttle/clear", Json::object()), 200);
    Dialogs::current().openRoute(QStringLiteral("connect"), false);
    QTRY_COMPARE(topDialog(), QStringLiteral("connect"));
    waitForKeys();
    for (int i = 0; i < PairingCodeGuard::kMaxFailures; ++i) {
      retype(QStringLiteral("WRONG%1").arg(i));
      key(Qt::Key_Return);
      QTRY_VERIFY_WITH_TIMEOUT(connectDialog()->isCodeError(), 20000);
      waitIdle();
    }
    QVERIFY(connectDialog()->locked());
    const QRegularExpression countdown(QStringLiteral("^Слишком много попыток. Повторите через (30|29|28)\u00A0с$"));
    QVERIFY2(countdown.match(errorLine()).hasMatch(), qPrintable(errorLine()));
    const int before = payloadRequests();
    type(QStringLiteral("1"));
    key(Qt::Key_Return);
    click(QStringLiteral("DialogConnect_button"));
    QTest::qWait(300);
    QCOMPARE(payloadRequests(), before);
    QVERIFY(countdown.match(errorLine()).hasMatch());
    QVERIFY(logText().contains(QStringLiteral("Ввод кода привязки заблокирован на [30] сек после [5] неверных кодов подряд")));
  }
};

QTEST_MAIN(TestPairingEndToEnd)
#include "test_pairing_e2e.moc"
