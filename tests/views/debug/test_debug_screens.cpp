// The service screen in the real window, offscreen: the debug icon's long press opens it,
// its preset buttons restyle the home screen, "Сбросить" asks first, and the built-in
// configuration button closes the screen instead of the window.
#include "tests/common/QmlWarnings.h"
#include "tests/common/DisplayServices.h"

#include "app/di/SetupDI.h"
#include "app/dialogs/Dialogs.h"
#include "app/models/payload/RootPayload.h"
#include "app/services/link/ServicePayloads.h"
#include "branding/config/Config.h"
#include "branding/services/ServiceAssets.h"
#include "branding/services/ServiceZelborBuildConfig.h"
#include "branding/services/ServiceZelborDebug.h"
#include "branding/services/ServiceZelborDesign.h"
#include "branding/translate/Translate.h"
#include "support/app/Registry.h"
#include "support/tools/ToolsStorage.h"
#include "support/utils/ManualClock.h"
#include "views/QmlModule.h"
#include "views/widgets/DialogHost.h"
#include "views/widgets/GeneralDialogModel.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QStyleHints>
#include <QtTest>

namespace {

// Scene coordinates are window coordinates here, which is what QTest's mouse functions expect;
// item->x() would be relative to the parent. The item must not be null, so callers look it up and
// check it first.
QPoint centreOf(QQuickItem* item) {
  return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

// One running interface with its own engine. Tests create DisplayServices before the Screen, and
// since locals are destroyed in reverse order, the services outlive the QML that uses them.
class Screen {
 public:
  Screen() {
    // Set up ahead of load(), so that warnings raised while the root object is being created count
    // too.
    failOnQmlWarnings(engine);
    // The types and the import path have to be known before load(), because that is when the
    // imports in Main.qml are resolved.
    QmlModule::registerTypes();
    engine.addImportPath(QmlModule::importPath());
    engine.load(QmlModule::fileUrl(QStringLiteral("views/Main.qml")));
    // A failed load leaves the list of root objects empty, and constFirst() needs at least one
    // entry. window then stays null.
    if (engine.rootObjects().isEmpty()) return;
    window = qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
    // The size is fixed because the icon test computes the expected corner from 1024 x 768. The
    // window is made a normal one first, since a full-screen window need not keep the size given
    // to resize().
    window->setVisibility(QWindow::Windowed);
    window->resize(1024, 768);
  }
  // The tests treat null as "not on screen", so the same lookup serves both to wait for an item
  // and to check that it is gone.
  QQuickItem* find(const QString& name) const { return visibleItem(window->contentItem(), name); }
  // Clicks the centre of a named item where it stands now, so a sliding screen has to come to rest
  // first. QVERIFY2 returns from tap() alone: a missing item marks the test failed, but the caller
  // goes on with its next line.
  void tap(const QString& name) const {
    QQuickItem* item = find(name);
    QVERIFY2(item, qPrintable(name));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centreOf(item));
  }
  // The cast is to a reference, so a host of another type throws std::bad_cast instead of giving
  // null.
  DialogHost& host() const { return dynamic_cast<DialogHost&>(Dialogs::current()); }
  // Names of the open dialogs from the bottom of the stack to the top. A dialog on its way out is
  // still in the model with closing() set, and it is skipped so that the list changes without
  // waiting for the dialog's removal.
  QStringList routes() const {
    QStringList names;
    for (int i = 0; i < host().dialogs()->count(); ++i)
      if (!host().dialogs()->at(i)->closing()) names << host().dialogs()->at(i)->name();
    return names;
  }

  // Owns the root objects, so window is valid for as long as the engine lives and must not be
  // deleted separately.
  QQmlApplicationEngine engine;
  QQuickWindow* window = nullptr;
};

}  // namespace

// The class has no state of its own: each test builds its services and its screen as locals and
// leaves nothing in the object for the next one.
class TestDebugScreens : public QObject {
  Q_OBJECT
 private slots:
  void longPressOnTheIconOpensTheServiceScreen() {
    DisplayServices services;
    Screen screen;
    QVERIFY(screen.window);
    // Mouse events and grabWindow() need a window that is really exposed, so every test here waits
    // for that before it touches the screen.
    QVERIFY(QTest::qWaitForWindowExposed(screen.window));
    // The home screen switched the icon off when it started.
    QVERIFY(!di<ServiceZelborDebug>().isDebugEnabled());
    QVERIFY(!screen.find(QStringLiteral("DebugOverlay_icon")));

    // An overlay built while the tools are enabled shows it (here: the alert's frame).
    di<ServiceZelborDebug>().clearLock();
    di<ServiceZelborDebug>().setDebugEnabled(true);
    AlertRequest alert;
    alert.title = QStringLiteral("Проверка");
    Dialogs::current().showAlert(alert);
    QTRY_VERIFY(screen.find(QStringLiteral("DebugOverlay_icon")));
    QQuickItem* icon = screen.find(QStringLiteral("DebugOverlay_icon"));
    // Maps the icon's own rectangle to the window, so that its right and bottom edges can be
    // measured whatever it is nested in.
    const QRectF inWindow = icon->mapRectToScene(QRectF(0, 0, icon->width(), icon->height()));
    // The icon sits 4 px from the corner: right edge at 1024 - 4 = 1020, bottom edge at 768 - 4 =
    // 764. The tolerance allows for fractional positions: a right edge at 1021 passes, one at 1022
    // fails.
    QVERIFY2(qAbs(inWindow.right() - (1024 - 4 * 1.0)) < 1.5 && qAbs(inWindow.bottom() - (768 - 4 * 1.0)) < 1.5,
             qPrintable(QStringLiteral("%1 %2").arg(inWindow.right()).arg(inWindow.bottom())));

    // A tap shows nothing for the frame (no payload); a long press opens the service screen.
    QTest::mouseClick(screen.window, Qt::LeftButton, Qt::NoModifier, centreOf(icon));
    // There is no event to wait for when nothing should happen, and QTRY_VERIFY on the absence
    // would pass at once. The pause gives a wrongly opened screen time to appear.
    QTest::qWait(100);
    QVERIFY(!screen.find(QStringLiteral("ScreenDebugData")));
    QTest::mousePress(screen.window, Qt::LeftButton, Qt::NoModifier, centreOf(icon));
    // Holds the button 200 ms longer than the platform's press-and-hold interval, so with 800 ms
    // it is held for 1000 ms. qWait() keeps the event loop running, without which the hold timer
    // would not fire.
    QTest::qWait(QGuiApplication::styleHints()->mousePressAndHoldInterval() + 200);
    QTest::mouseRelease(screen.window, Qt::LeftButton, Qt::NoModifier, centreOf(icon));
    // The alert stays open below the service screen, so both names are expected, in stacking
    // order.
    QTRY_COMPARE(screen.routes(), (QStringList{"alert", "ScreenDebug"}));
    QTRY_VERIFY(screen.find(QStringLiteral("ScreenDebug")));
    QTest::qWait(300);  // slide-in
    // Keeps a picture of the screen in GD_BINARY_DIR, or in the current directory when that is not
    // set. A picture that can't be saved fails the test.
    QVERIFY(screen.window->grabWindow().save(QDir(qEnvironmentVariable("GD_BINARY_DIR", ".")).filePath("debug_screen.png")));

    // Its back button closes the screen and nothing else.
    screen.tap(QStringLiteral("ScreenDebug_back"));
    QTRY_COMPARE(screen.routes(), QStringList{"alert"});
    QVERIFY(screen.window->isVisible());
  }

  // A drag must count neither as a tap nor as a long press: the icon goes away and no dialog is
  // added to the stack.
  void dragHidesTheIcon() {
    DisplayServices services;
    di<ServiceZelborDebug>().clearLock();
    Screen screen;
    QVERIFY(QTest::qWaitForWindowExposed(screen.window));
    di<ServiceZelborDebug>().setDebugEnabled(true);
    AlertRequest alert;
    alert.title = QStringLiteral("Проверка");
    Dialogs::current().showAlert(alert);
    QTRY_VERIFY(screen.find(QStringLiteral("DebugOverlay_icon")));
    const QPoint at = centreOf(screen.find(QStringLiteral("DebugOverlay_icon")));
    QTest::mousePress(screen.window, Qt::LeftButton, Qt::NoModifier, at);
    // 30 px is well above the 10 px at which Qt starts a drag by default. The release happens at
    // the new point, so that the pointer doesn't jump back.
    QTest::mouseMove(screen.window, at - QPoint(30, 0));
    QTest::mouseRelease(screen.window, Qt::LeftButton, Qt::NoModifier, at - QPoint(30, 0));
    QTRY_VERIFY(!screen.find(QStringLiteral("DebugOverlay_icon")));
    QCOMPARE(screen.routes(), QStringList{"alert"});
  }

  // Every view follows the preset without a binding reading an undefined design value on
  // the way.
  void presetButtonsRestyleTheHomeScreen() {
    // A matching message from here on fails this test. QTest drops the pattern when the test
    // function ends, so the other tests are not affected.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("Unable to assign|TypeError|ReferenceError")));
    DisplayServices services;
    Screen screen;
    QVERIFY(QTest::qWaitForWindowExposed(screen.window));
    QQuickItem* home = screen.find(QStringLiteral("ScreenHome"));
    QVERIFY(home);
    // The starting colour, needed again at the end to show that the default preset brings it back.
    // The same home item is read throughout, so the test sees live restyling and not a rebuilt
    // screen.
    const QColor basic = home->property("color").value<QColor>();
    // Opened by its route, so this test needs neither the icon nor enabled debug tools.
    Dialogs::current().openRoute(QStringLiteral("ScreenDebug"), true);
    QTRY_VERIFY(screen.find(QStringLiteral("ScreenDebug_preset_classic")));
    // Lets the slide-in finish; otherwise the tap could aim at a place the button has already
    // left.
    QTest::qWait(300);

    screen.tap(QStringLiteral("ScreenDebug_preset_classic"));
    // The override is optional. value_or() turns a missing one into an empty string, so the
    // comparison fails with a readable message.
    QTRY_COMPARE(di<ServiceZelborDesign>().presetOverride().value_or(QString()), QStringLiteral("classic"));
    QTRY_VERIFY(home->property("color").value<QColor>() != basic);
    const QColor classic = home->property("color").value<QColor>();
    QTRY_VERIFY(screen.find(QStringLiteral("ScreenDebug_preset_classic"))->property("highlighted").toBool());

    // Compared with the classic colour and not the first one, so the change can be put down to
    // this tap.
    screen.tap(QStringLiteral("ScreenDebug_preset_modern"));
    QTRY_VERIFY(di<ServiceZelborDesign>().designConfig().isModern());
    QTRY_VERIFY(home->property("color").value<QColor>() != classic);

    // The default button removes the override instead of storing another name, hence the check for
    // an empty optional.
    screen.tap(QStringLiteral("ScreenDebug_preset_Default"));
    QTRY_VERIFY(!di<ServiceZelborDesign>().presetOverride());
    QTRY_COMPARE(home->property("color").value<QColor>(), basic);

    screen.tap(QStringLiteral("ScreenDebug_theme_dark"));
    QTRY_COMPARE(di<ServiceZelborDesign>().themeOverride().value_or(QString()), QStringLiteral("dark"));
  }

  void resetAsksFirst() {
    DisplayServices services;
    const Json payload = Json::parse(
        R"({"seconds_left":60,"payload":{"connection":{"terminal_id":"term","component_name":"plugin"},)"
        R"("terminal_info":{"terminal":{"id":"t","name":"T"},"terminal_group":{"id":"g","name":"G"},)"
        R"("restaurant":{"name":"R","company_name":"C","address":"A"}}}})");
    di<ServicePayloads>().setData(RootPayload::fromJson(JsonReader(payload)));
    // Makes sure that the pairing was parsed and stored. Without this, the final check that it is
    // gone would also pass for data that never existed.
    QVERIFY(di<ServicePayloads>().data());
    Screen screen;
    QVERIFY(QTest::qWaitForWindowExposed(screen.window));
    Dialogs::current().openRoute(QStringLiteral("ScreenDebug"), true);
    QTRY_VERIFY(screen.find(QStringLiteral("ScreenDebug_reset")));
    QTest::qWait(300);
    // A signal can be invoked by name, so this raises the button's tapped directly, wherever the
    // button lies in the window.
    QMetaObject::invokeMethod(screen.find(QStringLiteral("ScreenDebug_reset")), "tapped");
    QTRY_COMPARE(screen.routes(), (QStringList{"ScreenDebug", "alert"}));
    QVERIFY(di<ServicePayloads>().data());  // nothing dropped yet

    // Cancel keeps everything.
    screen.host().dialogs()->top()->alert()->pressSecondary();
    QTRY_COMPARE(screen.routes(), QStringList{"ScreenDebug"});
    QVERIFY(di<ServicePayloads>().data());

    // "Сбросить" in the alert drops the pairing.
    QMetaObject::invokeMethod(screen.find(QStringLiteral("ScreenDebug_reset")), "tapped");
    QTRY_COMPARE(screen.routes(), (QStringList{"ScreenDebug", "alert"}));
    // Lower-cased on the test's side, so the check does not depend on the letter case in which the
    // button is labelled.
    QCOMPARE(screen.host().dialogs()->top()->alert()->property("buttonText").toString().toLower(), QStringLiteral("сбросить"));
    screen.host().dialogs()->top()->alert()->pressPrimary();
    QTRY_VERIFY(!di<ServicePayloads>().data());
  }
};

QTEST_MAIN(TestDebugScreens)
#include "test_debug_screens.moc"
