#include "tests/common/QmlWarnings.h"
#include "tests/common/TestSupport.h"

#include "app/di/SetupDI.h"
#include "app/dialogs/Dialogs.h"
#include "app/models/context/AppContext.h"
#include "app/models/link/ConnectResponse.h"
#include "app/services/link/ServiceAppContext.h"
#include "app/services/link/ServicePayloads.h"
#include "app/services/link/ServiceTerminals.h"
#include "app/services/pairing/PairingCodeGuard.h"
#include "app/services/pairing/SettingsPinGuard.h"
#include "branding/config/Config.h"
#include "branding/config/SettingsKeys.h"
#include "branding/services/ServiceAssets.h"
#include "branding/services/ServiceZelborBuildConfig.h"
#include "branding/translate/Translate.h"
#include "support/app/Registry.h"
#include "support/libs/logger/LimitedConsoleOutput.h"
#include "support/tools/ToolsStorage.h"
#include "support/utils/ManualClock.h"
#include "views/QmlModule.h"
#include "views/service/ConnectViewModel.h"
#include "views/service/SettingsPinViewModel.h"
#include "views/widgets/DialogHost.h"
#include "tests/views/service/ScreenDriver.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

using namespace std::chrono_literals;
using namespace ScreenDriver;

namespace {

const char* kPin = "4821";

const char* kPayload =
    R"({"seconds_left": 3600, "payload": {"connection": {"terminal_id": "plugin-1", "component_name": "iiko-plugin"},
        "terminal_info": {"terminal": {"id": "T-77", "name": "Касса 1"}, "terminal_group": {"id": "g1", "name": "Зал"},
        "restaurant": {"name": "Ромашка", "company_name": "ООО Ромашка", "address": "Москва"}}}})";

// The display's window with its services as start-up makes them (no broker, no backend),
// a settings PIN from the deployment settings and a manual clock.
class Screen {
 public:
  explicit Screen(const QString& defaultPin = QString::fromLatin1(kPin)) : clock(std::make_shared<ManualClock>()) {
    Registry::instance().reset();
    auto config = std::make_shared<Config>();
    config->defaultSettingsPin = defaultPin;
    Registry::instance().registerSingleton<Config>(config);
    setupDI();
    di<ToolsStorage>().init();
    di<Translate>().init();
    auto& buildConfig = di<ServiceZelborBuildConfig>();
    if (!buildConfig.initFromFile()) buildConfig.setBuildConfig(buildConfig.debugConfig());
    di<ServiceAssets>().init();
    di<ServicePayloads>().init();
    Clock::install(clock);
    QmlModule::registerTypes();
    QmlModule::setUpEngine(*engine);
    failOnQmlWarnings(*engine);
    engine->load(QmlModule::fileUrl(QStringLiteral("views/Main.qml")));
    window = qobject_cast<QQuickWindow*>(engine->rootObjects().value(0));
    if (!window) return;
    window->setVisibility(QWindow::Windowed);
    window->resize(1024, 768);
    window->requestActivate();
    ready = QTest::qWaitForWindowActive(window);
  }
  // In the order the display ends: the views first, while the services they call still live.
  ~Screen() {
    engine.reset();
    Clock::install(nullptr);
    Registry::instance().reset();
  }

  QQuickItem* item(const QString& name) const { return visibleItem(window->contentItem(), name); }
  // A property of a shown item; nothing while the item is not (yet) shown.
  QVariant itemProperty(const QString& name, const char* property) const {
    QQuickItem* shown = item(name);
    return shown ? shown->property(property) : QVariant();
  }
  DialogHost& host() const { return *window->findChild<DialogHost*>(); }
  QString topDialog() const {
    GeneralDialogModel* top = host().dialogs()->top();
    return top ? top->name() : QString();
  }
  // The display's log so far (its console buffer).
  bool logged(const QString& text) const { return loggedCount(text) > 0; }
  int loggedCount(const QString& text) const {
    int count = 0;
    for (const auto& event : di<LimitedConsoleOutput>().getCash()) count += event.text().contains(text) ? 1 : 0;
    return count;
  }
  QString loggedLine(const QRegularExpression& pattern) const {
    for (const auto& event : di<LimitedConsoleOutput>().getCash())
      if (pattern.match(event.text()).hasMatch()) return event.text();
    return QString();
  }
  // A line that shows the PIN as a value (a 4-digit PIN may turn up inside a path or time).
  QString pinLine() const {
    return loggedLine(QRegularExpression(QStringLiteral("(pin[^0-9\\n]{0,16}%1|\\[%1\\]|\"%1\")").arg(QString::fromLatin1(kPin)),
                                         QRegularExpression::CaseInsensitiveOption));
  }
  QString focused() const { return window->activeFocusItem() ? window->activeFocusItem()->objectName() : QString(); }

  void click(const QString& name) {
    QQuickItem* target = item(name);
    QVERIFY2(target, qPrintable(name));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centreOf(target));
  }
  void type(const QString& text) { typeText(window, text); }
  void key(Qt::Key key) { QTest::keyClick(window, key); }
  // A key held down: the press, then the keyboard's repeats 100 ms apart, then the release.
  void holdKey(Qt::Key key, const QString& text, int repeats) {
    qt_handleKeyEvent(window, QEvent::KeyPress, key, Qt::NoModifier, text, false);
    QCoreApplication::processEvents();
    for (int i = 0; i < repeats; ++i) {
      clock->advance(100ms);
      qt_handleKeyEvent(window, QEvent::KeyPress, key, Qt::NoModifier, text, true);
      QCoreApplication::processEvents();
    }
    qt_handleKeyEvent(window, QEvent::KeyRelease, key, Qt::NoModifier, text, false);
    QCoreApplication::processEvents();
  }
  // Lets a closed dialog fade out and go, and a new one take keys.
  void settle() {
    clock->advance(GeneralDialogModel::kKeyGrace);
    QTest::qWait(20);
  }
  // Waits for that dialog on top and lets it take keys.
  bool opened(const QString& route) {
    if (!QTest::qWaitFor([&] { return topDialog() == route; })) return false;
    settle();
    return true;
  }
  QStringList noticeTexts() const {
    QStringList texts;
    for (const QVariant& notice : host().notices()) texts << notice.toMap().value(QStringLiteral("text")).toString();
    return texts;
  }
  // The hidden service controls, then one of their icons.
  bool serviceIcon(const QString& name) {
    // The manual clock may not have hidden them yet; a double tap would. The icons take their
    // places in the next frame's layout: a tap before it lands where they were hidden.
    QSignalSpy framed(window, &QQuickWindow::frameSwapped);
    const bool hidden = !item(name);
    if (hidden) QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(270, 700));
    if (!QTest::qWaitFor([&] { return item(name) != nullptr && (!hidden || !framed.isEmpty()); })) return false;
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centreOf(item(name)));
    return true;
  }
  SettingsPinViewModel* pin() const {
    QQuickItem* dialog = item(QStringLiteral("DialogSettingsPin"));
    return dialog ? dialog->findChild<SettingsPinViewModel*>() : nullptr;
  }
  // The PIN dialog opened from the settings icon, with the keyboard in its hidden field.
  bool openPin(const QString& icon = QStringLiteral("orderSettingsIcon")) {
    const bool shown = serviceIcon(icon) && QTest::qWaitFor([&] {
                         return topDialog() == QStringLiteral("settings_pin") && focused() == QStringLiteral("code_input") && pin();
                       });
    if (shown) settle();
    return shown;
  }
  void enterPin(const QString& digits) {
    for (int i = 0; i < 4; ++i) key(Qt::Key_Backspace);
    type(digits);
    key(Qt::Key_Return);
  }

  TestHome home;
  std::shared_ptr<ManualClock> clock;
  std::unique_ptr<QQmlApplicationEngine> engine = std::make_unique<QQmlApplicationEngine>();
  QQuickWindow* window = nullptr;
  bool ready = false;
};

void pair() {
  di<ServicePayloads>().setData(RootPayload::fromJson(JsonReader(JsonReader::parse(kPayload))));
}

// The terminal's connect reply, with its "settings_pin" when given (null: none).
void connectWithTerminalPin(const Json& pin) {
  Json reply = Json::parse(R"({"id":"c","number":1,"rabbit_mq_config":{"user":"u","password":"p","vhost":"v","host":"h","port":"1"},
                               "config":{"data":{"session_timeout_minutes":240}},"attributes":[],"tasks":[]})");
  if (!pin.is_null()) reply["config"]["data"]["settings_pin"] = pin;
  di<ServiceTerminals>().setData(ConnectResponse::fromJson(JsonReader(reply)));
}

}  // namespace

class TestServiceDialogs : public QObject {
  Q_OBJECT
 private slots:
  // What a keyboard types reaches the PIN as digits only, four at most, and the screen
  // shows a dot per digit and never the digit.
  void pinTakesDigitsOnlyAndDrawsDots_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("four digits") << "4821" << "4821";
    QTest::newRow("letters and signs between") << "4a8-2 1" << "4821";
    QTest::newRow("more than four") << "482193" << "4821";
    QTest::newRow("non-ASCII digits") << "٤٨21" << "21";
    QTest::newRow("three") << "482" << "482";
  }
  void pinTakesDigitsOnlyAndDrawsDots() {
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    Screen screen;
    QVERIFY(screen.ready);
    QVERIFY(screen.openPin());
    screen.type(typed);
    SettingsPinViewModel* pin = screen.pin();
    QVERIFY(pin);
    QTRY_COMPARE(pin->input(), kept);
    const int dots = countVisible(screen.item(QStringLiteral("DialogSettingsPin")), QStringLiteral("DialogSettingsPin_dot"));
    QCOMPARE(dots, int(kept.size()));
    QStringList texts;
    collectTexts(screen.item(QStringLiteral("DialogSettingsPin")), texts);
    for (const QString& text : texts)
      for (const QChar c : text) QVERIFY2(!c.isDigit(), qPrintable(text));
    texts.clear();
    collectTexts(screen.window->contentItem(), texts);
    for (const QString& text : texts) QVERIFY2(!text.contains(kept), qPrintable(text));
    QVERIFY(screen.window->grabWindow().save(QDir(qEnvironmentVariable("GD_BINARY_DIR", ".")).filePath("views_settings_pin.png")));
  }

  // Three right digits are no PIN; an edit clears the error; the four right ones open the
  // status dialog of a paired display (the pairing dialog of an unpaired one).
  void rightPinOpensTheNextDialogAndWrongOnesShowTheError() {
    Screen screen;
    QVERIFY(screen.ready);
    pair();
    QVERIFY(screen.openPin());
    screen.enterPin(QStringLiteral("482"));
    QTRY_COMPARE(screen.pin()->errorText(), QStringLiteral("Неверный код"));
    QCOMPARE(screen.topDialog(), QStringLiteral("settings_pin"));
    screen.type(QStringLiteral("1"));
    QTRY_COMPARE(screen.pin()->errorText(), QString());
    screen.key(Qt::Key_Return);
    QTRY_COMPARE(screen.topDialog(), QStringLiteral("status"));
    QVERIFY2(screen.pinLine().isEmpty(), qPrintable(screen.pinLine()));

    screen.settle();
    screen.key(Qt::Key_Escape);
    QTRY_COMPARE(screen.topDialog(), QString());
    di<ServicePayloads>().clear();
    screen.settle();
    QVERIFY(screen.openPin());
    screen.enterPin(QString::fromLatin1(kPin));
    QTRY_COMPARE(screen.topDialog(), QStringLiteral("connect"));
    QVERIFY(screen.item(QStringLiteral("WidgetGeneralDialog_Close")));  // dismissible from the settings path
  }

  // Five wrong PINs in a row lock input for 30 s, also across reopening the dialog; a right
  // PIN in between starts the count again.
  void fiveWrongPinsLockTheDialogForThirtySeconds() {
    Screen screen;
    QVERIFY(screen.ready);
    pair();
    QVERIFY(screen.openPin());
    for (int i = 0; i < 4; ++i) screen.enterPin(QStringLiteral("0000"));
    screen.enterPin(QString::fromLatin1(kPin));
    QVERIFY(screen.opened(QStringLiteral("status")));
    screen.key(Qt::Key_Escape);
    screen.settle();

    QVERIFY(screen.openPin());
    for (int i = 0; i < 4; ++i) screen.enterPin(QStringLiteral("1111"));
    QTRY_COMPARE(screen.pin()->errorText(), QStringLiteral("Неверный код"));
    screen.enterPin(QStringLiteral("1111"));
    QTRY_VERIFY(screen.pin()->locked());
    QCOMPARE(screen.pin()->errorText(), QStringLiteral("Слишком много попыток. Повторите через 30\u00A0с"));
    screen.type(QString::fromLatin1(kPin));
    screen.key(Qt::Key_Return);
    QTest::qWait(50);
    QCOMPARE(screen.pin()->digitCount(), 0);
    QCOMPARE(screen.topDialog(), QStringLiteral("settings_pin"));

    screen.clock->advance(10s);
    QCOMPARE(screen.pin()->errorText(), QStringLiteral("Слишком много попыток. Повторите через 20\u00A0с"));
    screen.key(Qt::Key_Escape);
    screen.settle();
    QVERIFY(screen.openPin());
    QVERIFY(screen.pin()->locked());
    screen.enterPin(QString::fromLatin1(kPin));
    QTest::qWait(50);
    QCOMPARE(screen.topDialog(), QStringLiteral("settings_pin"));

    screen.clock->advance(20s);
    QVERIFY(!screen.pin()->locked());
    QCOMPARE(screen.pin()->errorText(), QString());
    screen.enterPin(QString::fromLatin1(kPin));
    QTRY_COMPARE(screen.topDialog(), QStringLiteral("status"));
    QVERIFY(screen.logged(QStringLiteral("Ввод пинкода заблокирован на [30] сек")));
  }

  // A dismissed PIN dialog or unpairing question never counts as a confirmation.
  void dismissalsNeverConfirm_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("barrier") << "barrier";
    QTest::newRow("close icon") << "close";
    QTest::newRow("Escape") << "escape";
  }
  void dismissalsNeverConfirm() {
    QFETCH(QString, how);
    Screen screen;
    QVERIFY(screen.ready);
    pair();
    auto dismiss = [&] {
      if (how == "barrier") QTest::mouseClick(screen.window, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
      else if (how == "close") screen.click(QStringLiteral("WidgetGeneralDialog_Close"));
      else screen.key(Qt::Key_Escape);
    };
    QVERIFY(screen.openPin());
    screen.type(QString::fromLatin1(kPin));
    QTest::qWait(250);
    dismiss();
    QTRY_COMPARE(screen.topDialog(), QString());
    screen.settle();
    QVERIFY(screen.host().dialogs()->count() == 0);

    QVERIFY(screen.openPin());
    screen.enterPin(QString::fromLatin1(kPin));
    QTRY_COMPARE(screen.topDialog(), QStringLiteral("status"));
    QTest::qWait(250);
    screen.click(QStringLiteral("DialogStatus_button"));
    QVERIFY(screen.opened(QStringLiteral("alert")));
    QTest::qWait(250);
    if (how == "close") {
      // The question has a cancel button where other dialogs have the close icon.
      screen.click(QStringLiteral("WidgetAlert_secondary"));
    } else {
      dismiss();
    }
    QTRY_COMPARE(screen.topDialog(), QString());
    QVERIFY(di<ServicePayloads>().isPaired());
    QVERIFY(di<ToolsStorage>().getStringNullable(SettingsKeys::payload.name).has_value());
  }

  // The settings and debug paths follow the PIN that exists: the terminal's, else the
  // deployment's default. Only a terminal's empty PIN opens them without one; with no PIN
  // at all both are refused with a notice naming the missing setting, and start-up says so
  // once in the log.
  void staffPathsFollowThePinThatExists_data() {
    QTest::addColumn<QString>("defaultPin");
    QTest::addColumn<QString>("terminalPin");  // "none": the terminal gives no "settings_pin"
    QTest::addColumn<QString>("outcome");
    QTest::newRow("no PIN anywhere") << "" << "none" << "refused";
    QTest::newRow("terminal sets an empty PIN") << "" << "" << "open";
    QTest::newRow("terminal's PIN, no default") << "" << "1357" << "pin";
    QTest::newRow("default PIN only") << kPin << "none" << "pin";
    QTest::newRow("terminal's PIN over the default") << kPin << "1357" << "pin";
  }
  void staffPathsFollowThePinThatExists() {
    QFETCH(QString, defaultPin);
    QFETCH(QString, terminalPin);
    QFETCH(QString, outcome);
    Screen screen(defaultPin);
    QVERIFY(screen.ready);
    pair();
    connectWithTerminalPin(terminalPin == u"none" ? Json() : Json(terminalPin.toStdString()));
    di<ServiceTerminals>().init();
    QCOMPARE(screen.loggedCount(QStringLiteral("Не задан default_settings_pin")), defaultPin.isEmpty() ? 1 : 0);

    const QString pin = terminalPin == u"none" ? defaultPin : terminalPin;
    const QList<QPair<QString, QString>> paths = {{QStringLiteral("orderSettingsIcon"), QStringLiteral("status")},
                                                  {QStringLiteral("orderDebugIcon"), QStringLiteral("ScreenDebug")}};
    for (const auto& [icon, route] : paths) {
      QVERIFY(screen.serviceIcon(icon));
      if (outcome == u"refused") {
        QTRY_VERIFY(screen.noticeTexts().contains(SettingsPinGuard::missingPinNotice()));
        QVERIFY(SettingsPinGuard::missingPinNotice().contains(QStringLiteral("default_settings_pin")));
        QTest::qWait(50);
        QCOMPARE(screen.topDialog(), QString());
        continue;
      }
      if (outcome == u"pin") {
        QVERIFY(screen.opened(QStringLiteral("settings_pin")));
        screen.enterPin(pin);
      }
      QTRY_COMPARE(screen.topDialog(), route);
      screen.host().clearBackStack();
      screen.settle();
    }
    QCOMPARE(screen.loggedCount(QStringLiteral("route[ScreenDebug]")), outcome == u"refused" ? 0 : 1);
  }

  // A destructive button is never Enter's, and a held key's repeats press nothing: however
  // long Enter is held, the display stays paired and a wrong PIN counts once.
  void heldEnterNeverUnpairs_data() {
    QTest::addColumn<QString>("where");
    QTest::newRow("held from the PIN dialog") << "pin";
    QTest::newRow("on the status dialog") << "status";
    QTest::newRow("on the unpairing question") << "question";
  }
  void heldEnterNeverUnpairs() {
    QFETCH(QString, where);
    Screen screen;
    QVERIFY(screen.ready);
    pair();
    QVERIFY(screen.openPin());
    if (where == u"pin") {
      screen.type(QStringLiteral("0000"));
      screen.holdKey(Qt::Key_Return, QStringLiteral("\r"), 20);
      QCOMPARE(di<SettingsPinGuard>().failures(), 1);
      QVERIFY(!screen.pin()->locked());
      for (int i = 0; i < 4; ++i) screen.key(Qt::Key_Backspace);
      screen.type(QString::fromLatin1(kPin));
      screen.holdKey(Qt::Key_Return, QStringLiteral("\r"), 20);
      QCOMPARE(screen.topDialog(), QStringLiteral("status"));
    } else {
      screen.enterPin(QString::fromLatin1(kPin));
      QVERIFY(screen.opened(QStringLiteral("status")));
      QTRY_VERIFY(screen.itemProperty(QStringLiteral("DialogStatus_button"), "destructive").toBool());
      if (where == u"question") {
        screen.click(QStringLiteral("DialogStatus_button"));
        QVERIFY(screen.opened(QStringLiteral("alert")));
        QTRY_VERIFY(screen.itemProperty(QStringLiteral("WidgetAlert_primary"), "destructive").toBool());
      }
      screen.holdKey(Qt::Key_Return, QStringLiteral("\r"), 20);
      QTest::qWait(50);
      QCOMPARE(screen.topDialog(), where == u"status" ? QStringLiteral("status") : QStringLiteral("alert"));
    }
    QVERIFY(di<ServicePayloads>().isPaired());
    QVERIFY(!screen.logged(QStringLiteral("Терминал отвязан оператором")));
  }

  // The payloads service's Retry-After decides how long code entry waits, within 1 s and
  // an hour; what cannot be read waits the display's own 30 s.
  void serverWaitIsRangeChecked_data() {
    QTest::addColumn<QString>("retryAfter");  // "none": no header
    QTest::addColumn<int>("seconds");
    QTest::newRow("seconds") << "7" << 7;
    QTest::newRow("padded") << " 12 " << 12;
    QTest::newRow("no header") << "none" << 30;
    QTest::newRow("zero") << "0" << 1;
    QTest::newRow("negative") << "-5" << 30;
    QTest::newRow("days") << "999999999" << 3600;
    QTest::newRow("beyond any integer") << "99999999999999999999999" << 30;
    QTest::newRow("HTTP date") << "Wed, 21 Oct 2026 07:28:00 GMT" << 30;
    QTest::newRow("fraction") << "1.5" << 30;
  }
  void serverWaitIsRangeChecked() {
    QFETCH(QString, retryAfter);
    QFETCH(int, seconds);
    const std::optional<QString> header = retryAfter == u"none" ? std::nullopt : std::optional<QString>(retryAfter);
    QCOMPARE(PairingCodeGuard::serverWait(header).count(), seconds);
  }

  // The debug icon asks for the same PIN before the service screen.
  void debugIconIsBehindThePin() {
    Screen screen;
    QVERIFY(screen.ready);
    QVERIFY(screen.openPin(QStringLiteral("orderDebugIcon")));
    QVERIFY(!screen.logged(QStringLiteral("route[ScreenDebug]")));
    screen.key(Qt::Key_Escape);
    screen.settle();
    QVERIFY(!screen.logged(QStringLiteral("route[ScreenDebug]")));
    QVERIFY(screen.openPin(QStringLiteral("orderDebugIcon")));
    screen.enterPin(QString::fromLatin1(kPin));
    QTRY_VERIFY(screen.logged(QStringLiteral("route[ScreenDebug]")));
  }

  // The status dialog names the terminal and restaurant; confirmed unpairing forgets the
  // pairing, the connect data and the guest's order, draws the empty screen and asks for a
  // code with a dialog that cannot be dismissed.
  void unpairingClearsTheStoreAndTheScreen() {
    Screen screen;
    QVERIFY(screen.ready);
    pair();
    QFile file(sourcePath(QStringLiteral("tests/app/models/data/full_context.json")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    AppContext context = AppContext::fromJson(JsonReader(JsonReader::parse(file.readAll().toStdString())));
    context.greetingPromoImages.clear();
    context.currentIikoScreen.reset();
    di<ServiceAppContext>().setContext(context);
    QTRY_VERIFY(screen.item(QStringLiteral("WidgetClient")));
    QTRY_VERIFY(screen.itemProperty(QStringLiteral("orderLines"), "count").toInt() > 0);

    QVERIFY(screen.openPin());
    screen.enterPin(QString::fromLatin1(kPin));
    QTRY_COMPARE(screen.topDialog(), QStringLiteral("status"));
    QTest::qWait(300);  // faded in
    QStringList texts;
    collectTexts(screen.item(QStringLiteral("DialogStatus")), texts);
    QVERIFY2(texts.contains(QStringLiteral("Терминал №T-77\u2028в ресторане Ромашка")), qPrintable(texts.join(" | ")));
    screen.click(QStringLiteral("DialogStatus_button"));
    QVERIFY(screen.opened(QStringLiteral("alert")));
    QTest::qWait(300);  // faded in
    texts.clear();
    collectTexts(screen.item(QStringLiteral("WidgetAlert")), texts);
    QVERIFY2(texts.contains(QStringLiteral("Вы хотите отключить терминал в ресторане Ромашка")), qPrintable(texts.join(" | ")));
    screen.click(QStringLiteral("WidgetAlert_primary"));

    QTRY_COMPARE(screen.topDialog(), QStringLiteral("connect"));
    QVERIFY(!di<ServicePayloads>().isPaired());
    QVERIFY(!di<ToolsStorage>().getStringNullable(SettingsKeys::payload.name).has_value());
    QVERIFY(!di<ServiceAppContext>().context().has_value());
    QTRY_VERIFY(!screen.item(QStringLiteral("WidgetClient")));
    QTRY_COMPARE(screen.itemProperty(QStringLiteral("orderLines"), "count").toInt(), 0);
    screen.settle();
    QCOMPARE(screen.host().dialogs()->count(), 1);
    QVERIFY(!screen.item(QStringLiteral("WidgetGeneralDialog_Close")));
    screen.key(Qt::Key_Escape);
    QTest::mouseClick(screen.window, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTest::qWait(50);
    QCOMPARE(screen.topDialog(), QStringLiteral("connect"));
    QQuickItem* field = screen.item(QStringLiteral("DialogConnect_field"));
    QTRY_VERIFY(screen.window->activeFocusItem() && field->isAncestorOf(screen.window->activeFocusItem()));
  }

  // The pairing dialog opens with the keyboard in its code field; its button works only
  // with a code; Enter on an empty field does nothing.
  void connectButtonNeedsACode() {
    Screen screen;
    QVERIFY(screen.ready);
    Dialogs::current().openRoute(QStringLiteral("connect"), false);
    QTRY_VERIFY(screen.item(QStringLiteral("DialogConnect")));
    auto* connect = screen.item(QStringLiteral("DialogConnect"))->findChild<ConnectViewModel*>();
    QVERIFY(connect);
    QQuickItem* field = screen.item(QStringLiteral("DialogConnect_field"));
    QTRY_VERIFY(screen.window->activeFocusItem() && field->isAncestorOf(screen.window->activeFocusItem()));
    // For its first 300 ms the dialog takes no keys.
    screen.type(QStringLiteral("Z"));
    QTest::qWait(20);
    QCOMPARE(connect->code(), QString());
    screen.settle();
    QVERIFY(!connect->buttonEnabled());
    screen.key(Qt::Key_Return);
    QTest::qWait(50);
    QVERIFY(!connect->busy());
    screen.type(QStringLiteral("A"));
    QTRY_VERIFY(connect->buttonEnabled());
    QCOMPARE(connect->code(), QStringLiteral("A"));
    screen.key(Qt::Key_Backspace);
    QTRY_VERIFY(!connect->buttonEnabled());
    screen.type(QStringLiteral("K7 /.."));
    QTRY_COMPARE(connect->code(), QStringLiteral("K7 /.."));
    QVERIFY(connect->buttonEnabled());
    // A paste of any length: the field and the code keep what a code can be.
    auto* input = field->property("input").value<QQuickItem*>();
    QVERIFY(input);
    QMetaObject::invokeMethod(input, "insert", Q_ARG(int, 0), Q_ARG(QString, QString(200000, u'9')));
    QTRY_COMPARE(connect->code().size(), ConnectViewModel::maxCodeLength());
    QCOMPARE(input->property("text").toString().size(), ConnectViewModel::maxCodeLength());
    screen.key(Qt::Key_Escape);
    QTest::qWait(50);
    QCOMPARE(screen.topDialog(), QStringLiteral("connect"));
    QVERIFY(screen.window->grabWindow().save(QDir(qEnvironmentVariable("GD_BINARY_DIR", ".")).filePath("views_connect.png")));
  }
};

QTEST_MAIN(TestServiceDialogs)
#include "test_service_dialogs.moc"
