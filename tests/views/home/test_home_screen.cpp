// What the home screen chooses to show for a context, the hidden service controls, and that
// the panels it does not show are not built.
#include "tests/common/DisplayServices.h"
#include "tests/common/MainWindow.h"
#include "tests/common/TestContext.h"
#include "tests/common/ViewTestHome.h"

#include "app/dialogs/Dialogs.h"
#include "app/services/link/ServiceAppContext.h"
#include "app/services/design/ServiceDisplayScale.h"
#include "support/app/Registry.h"
#include "support/tools/ToolsProgressIndicator.h"
#include "views/home/HomeViewModel.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

using namespace std::chrono_literals;

namespace {

// Members without braces, so a row can append more after a comma. modeChoice() marks this same
// address as failed, and the two must stay equal.
const char* kGreeting = R"("greetingPromoImages": ["https://img.test/g1.png"])";

// Adds the outer braces, so callers pass only the members of the context root.
AppContext context(const QString& fields) {
  return AppContext::fromText(("{" + fields + "}").toStdString());
}

// The items of that name anywhere in the scene, shown or not.
int itemsNamed(QQuickItem* root, const QString& name) {
  // Walks the visual tree through childItems(), starting with the root itself, and adds up the
  // matches. Visibility is not looked at, so a hidden item counts as built.
  int count = root->objectName() == name ? 1 : 0;
  for (QQuickItem* child : root->childItems()) count += itemsNamed(child, name);
  return count;
}

// The built panels among those the screen only builds while it shows them.
QStringList builtPanels(QQuickWindow& window) {
  // These are object names, matched exactly. The result follows the order of this list, so the
  // expected lists in the tests must keep that order too.
  static const QStringList panels = {"WidgetIdle", "clientName", "OrderLoyaltyTiles", "WidgetPromoBar", "DialogPayment",
                                     "ToolsProgressIndicator_content"};
  QStringList built;
  for (const QString& name : panels)
    if (itemsNamed(window.contentItem(), name) > 0) built << name;
  return built;
}

}  // namespace

// The view model tests use the services and manual clock in home_. The tests that load the real
// main window drop it and set up DisplayServices instead.
class TestHomeScreen : public QObject {
  Q_OBJECT

  std::unique_ptr<ViewTestHome> home_;

 private slots:
  // Qt Test calls this before every test function and again for every data row, so failed images,
  // logs and timers don't carry over from one row to the next.
  void init() {
    home_ = std::make_unique<ViewTestHome>();
  }
  void cleanup() {
    home_.reset();
  }

  void modeChoice_data() {
    QTest::addColumn<QString>("fields");  // empty: no context yet
    QTest::addColumn<bool>("failFirstImage");
    QTest::addColumn<bool>("idle");
    QTest::addColumn<bool>("payment");
    QTest::addColumn<bool>("client");
    QTest::addColumn<bool>("promoBar");

    const QString greeting = QString::fromUtf8(kGreeting);
    // Until a context has come nothing is chosen, and the test also expects no rebuild.
    QTest::newRow("no context") << QString() << false << false << false << false << false;
    // A missing orderOpened counts as false: with greeting pictures to show, the screen is idle.
    QTest::newRow("greeting, orderOpened absent") << greeting << false << true << false << false << false;
    QTest::newRow("greeting, orderOpened false") << greeting + R"(, "orderOpened": false)" << false << true << false << false << false;
    QTest::newRow("greeting, orderOpened true") << greeting + R"(, "orderOpened": true)" << false << false << false << false << false;
    // The only picture is already known to have failed, so the slideshow would have nothing to
    // show and the screen must not go idle.
    QTest::newRow("only greeting picture failed") << greeting << true << false << false << false << false;
    // The payment screen is enough for the notice, even though the order is still "New".
    QTest::newRow("pay screen over columns")
        << R"("orderOpened": true, "currentIikoScreen": "OrderPayScreen", "order": {"id": "1", "status": "New"})" << false
        << false << true << false << false;
    // The reverse of the row above: a closed order brings up the notice without the terminal being
    // on its payment screen.
    QTest::newRow("order Closed") << R"("orderOpened": true, "order": {"id": "1", "status": "Closed"})" << false << false
                                  << true << false << false;
    // The status is compared with its case, so "closed" is not "Closed" and gives no notice.
    QTest::newRow("order closed in lower case") << R"("orderOpened": true, "order": {"id": "1", "status": "closed"})"
                                                << false << false << false << false << false;
    // Both reasons for the notice are present, but no order is open and there is a greeting, so
    // the slideshow wins.
    QTest::newRow("no notice over the slideshow")
        << greeting + R"(, "currentIikoScreen": "OrderPayScreen", "order": {"id": "1", "status": "Closed"})" << false
        << true << false << false << false;
    QTest::newRow("known guest with recommendations")
        << R"("orderOpened": true, "order": {"id": "1", "status": "New", "client": {"name": "Анна"},
              "loyalty": {"recommendations": [{"name": "Суп", "price": 100}]}})"
        << false << false << false << true << true;
  }

  void modeChoice() {
    QFETCH(QString, fields);
    QFETCH(bool, failFirstImage);
    QFETCH(bool, idle);
    QFETCH(bool, payment);
    QFETCH(bool, client);
    QFETCH(bool, promoBar);
    auto& holder = di<ServiceAppContext>();
    // Recorded before the context is set, so the first rebuild already leaves this picture out.
    if (failFirstImage) holder.addFailedImage("https://img.test/g1.png");
    HomeViewModel model;
    model.setServices(home_->services());
    // Attached after setServices(), so it counts only the rebuilds caused by the context below.
    QSignalSpy rebuilt(&model, &HomeViewModel::rebuilt);
    if (!fields.isEmpty()) holder.setContext(context(fields));
    // Setting the context rebuilds the model once, before setContext() returns. No event loop is
    // run before the values are read.
    QCOMPARE(rebuilt.count(), fields.isEmpty() ? 0 : 1);
    QCOMPARE(model.idle(), idle);
    QCOMPARE(model.showPaymentNotice(), payment);
    QCOMPARE(model.clientKnown(), client);
    QCOMPARE(model.showPromoBar(), promoBar);
  }

  void columnsAndScreenParams() {
    HomeViewModel model;
    model.setServices(home_->services());
    model.setViewWidth(1920);
    model.setViewHeight(1080);
    di<ServiceDisplayScale>().init(QSizeF(1920, 1080), 1.0);
    // The two shares add up to 1024 here and to 768 for the square screen below, where they are
    // equal. A wide screen gives the left column the larger part.
    QCOMPARE(model.leftFlex(), 540);
    QCOMPARE(model.rightFlex(), 484);
    QVERIFY(home_->log->joined().contains(QStringLiteral("ScreenParams isWideScreen[true] width[1920] height[1080]")));
    // Width and height arrive one after the other, so the model passes through 1000 x 1080 on the
    // way. The checks are made once both are set and the scale has followed.
    model.setViewWidth(1000);
    model.setViewHeight(1000);
    di<ServiceDisplayScale>().init(QSizeF(1000, 1000), 1.0);
    QCOMPARE(model.leftFlex(), 384);
    QCOMPARE(model.rightFlex(), 384);
    QVERIFY(home_->log->joined().contains(QStringLiteral("ScreenParams isWideScreen[false] width[1000] height[1000]")));
  }

  void serviceControls() {
    HomeViewModel model;
    model.setServices(home_->services());
    QVERIFY(!model.serviceControlsVisible());
    // Before the first context the welcome shows; the controls show the columns over it.
    QVERIFY(model.welcome() && !model.columnsShown());
    model.doubleTap();
    QVERIFY(model.serviceControlsVisible());
    QVERIFY(!model.welcome() && model.columnsShown());
    // 4900 ms and then 100 ms pin the limit from both sides: still visible just before five
    // seconds, hidden once they are reached.
    home_->clock->advance(4900ms);
    QVERIFY(model.serviceControlsVisible());
    home_->clock->advance(100ms);
    QVERIFY(!model.serviceControlsVisible());

    // A second double tap within five seconds hides them at once, and no timer is left.
    model.doubleTap();
    // Two seconds in, the first timer still has three to run. The second double tap must cancel it
    // as well as hide the controls, which the count of active timers proves.
    home_->clock->advance(2s);
    model.doubleTap();
    QVERIFY(!model.serviceControlsVisible());
    QCOMPARE(home_->clock->activeTimers(), 0);

    // After they hid, a double tap shows them for a fresh five seconds.
    model.doubleTap();
    // A timer left over from the earlier taps would have fired within these four seconds and
    // hidden the controls too early.
    home_->clock->advance(4s);
    QVERIFY(model.serviceControlsVisible());
    home_->clock->advance(1s);
    QVERIFY(!model.serviceControlsVisible());
  }

  // The first frame is the welcome: the guest and order columns behind it are built once
  // it is drawn, before the first order, and then kept.
  void columnsBuiltAfterTheFirstFrame() {
    // The fixture made by init() is released first, so that its services and those of
    // DisplayServices are not alive together.
    home_.reset();
    // Declared before the engine on purpose: locals are destroyed in reverse order, so the window
    // and its items go while their services still exist.
    DisplayServices services;
    QQmlApplicationEngine engine;
    QQuickWindow* window = loadMainWindow(engine, {1024, 768});
    QVERIFY(window);
    // Has to be checked before anything runs the event loop, since the columns are built as soon
    // as the first frame has been drawn.
    QCOMPARE(itemsNamed(window->contentItem(), QStringLiteral("WidgetOrder")), 0);
    QCOMPARE(itemsNamed(window->contentItem(), QStringLiteral("WidgetWelcome")), 1);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The columns come some time after the frame, so the count is polled and not read once.
    QTRY_COMPARE(itemsNamed(window->contentItem(), QStringLiteral("WidgetOrder")), 1);
    di<ServiceAppContext>().setContext(context(QString::fromUtf8(kGreeting)));
    QTRY_COMPARE(itemsNamed(window->contentItem(), QStringLiteral("WidgetIdle")), 1);
    // The idle screen now covers the columns. A count still at one shows they were neither dropped
    // nor built a second time.
    QCOMPARE(itemsNamed(window->contentItem(), QStringLiteral("WidgetOrder")), 1);
  }

  // Hidden, a panel would still cost its items and text layouts at start: each exists only
  // while its context shows it.
  void panelsExistOnlyWhileShown() {
    home_.reset();
    DisplayServices services;
    QQmlApplicationEngine engine;
    QQuickWindow* window = loadMainWindow(engine, {1024, 768});
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(builtPanels(*window), QStringList());

    const TestContext guestWithPromotion = TestContext::load("promotion");
    // The steps run in turn on one window, so each one also checks that the panels of the step
    // before have gone. The last repeats the first, to show that nothing stays behind after all
    // the others.
    const struct {
      TestContext context;
      QStringList built;
    } steps[] = {
        {TestContext::load("short_order"), {}},
        {guestWithPromotion, {"clientName", "OrderLoyaltyTiles", "WidgetPromoBar"}},
        {TestContext(guestWithPromotion).set("/order/status", "Closed"),
         {"clientName", "OrderLoyaltyTiles", "WidgetPromoBar", "DialogPayment"}},
        {TestContext(guestWithPromotion).remove("/order/client"), {"OrderLoyaltyTiles", "WidgetPromoBar"}},
        {TestContext::load("idle").set("/greetingPromoImages", Json::array({"https://img.test/g1.png"})),
         {"WidgetIdle"}},
        {TestContext::load("short_order"), {}},
    };
    // Panels are built and removed through the event loop, so the list is polled until it matches.
    for (const auto& step : steps) {
      di<ServiceAppContext>().setContext(AppContext::fromText(step.context.text()));
      QTRY_COMPARE(builtPanels(*window), step.built);
    }

    // The progress overlay's content stays for its fade out, then goes.
    const int progress = Dialogs::current().showProgress(false, {});
    // Starts from the empty list left by the last step, so the overlay's content must be the only
    // thing built.
    QTRY_COMPARE(builtPanels(*window), QStringList{"ToolsProgressIndicator_content"});
    Dialogs::current().hideProgress(progress);
    // The delay before hiding runs on the manual clock, but the fade that follows runs in real
    // time. Hence the real wait of 100 ms, during which the content must still be there, and then
    // polling until it has gone.
    services.clock->advance(ToolsProgressIndicator::kHideDelay);
    QTest::qWait(100);
    QCOMPARE(builtPanels(*window), QStringList{"ToolsProgressIndicator_content"});
    QTRY_COMPARE(builtPanels(*window), QStringList());
  }
};

// Unlike a test of plain view models, this one opens a real window and needs the GUI application
// that this macro creates.
QTEST_MAIN(TestHomeScreen)
#include "test_home_screen.moc"
