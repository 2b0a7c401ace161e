/*
 * Loads the real main window and works it with mouse and key events, finding the items by their
 * names. Two kinds of time run side by side: fades need real waiting, while the key waiting time
 * and the overlay's hide delay move only when the test advances the services' clock. The services
 * are built before the engine that loads the window, and so outlive it. Some steps also save
 * pictures of the window for a person to look at.
 */
#include "tests/common/MainWindow.h"
#include "tests/common/DisplayServices.h"

#include "app/di/SetupDI.h"
#include "app/dialogs/Dialogs.h"
#include "branding/config/Config.h"
#include "branding/services/ServiceAssets.h"
#include "branding/services/ServiceZelborBuildConfig.h"
#include "branding/services/ServiceZelborDesign.h"
#include "branding/translate/Translate.h"
#include "support/app/Registry.h"
#include "support/tools/ToolsStorage.h"
#include "support/utils/ManualClock.h"
#include "views/widgets/DialogHost.h"
#include "views/widgets/GeneralDialogModel.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

namespace {

// Starts the search at the root of the window's item tree. Null means that no visible item has the
// name, which the tests also use to prove an absence.
QQuickItem* visibleItem(QQuickWindow& window, const QString& name) {
  return visibleItem(window.contentItem(), name);
}

// Mouse events take window positions, so the item's middle is mapped out of its own coordinates,
// through all its parents, and rounded to whole pixels.
QPoint centreOf(QQuickItem* item) {
  return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

// Pictures go to the directory named by the environment variable, or to the current one if it is
// not set. "question" becomes views_question.png.
QString shotPath(const QString& name) {
  return QDir(qEnvironmentVariable("GD_BINARY_DIR", QStringLiteral("."))).filePath(QStringLiteral("views_") + name + ".png");
}

}  // namespace

class TestDialogLayer : public QObject {
  Q_OBJECT
 private slots:
  void alertOnTheRealScreenAndBarrierTap() {
    DisplayServices services;
    QQmlApplicationEngine engine;
    QQuickWindow* window = loadMainWindow(engine, {1024, 768});
    QVERIFY(window);
    // Grabbing the window needs it to be on the screen, so nothing is clicked or saved before it
    // is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Loading the window has to bring its dialog host with it; otherwise the calls through
    // Dialogs::current() below would show nothing.
    QVERIFY(Dialogs::current().canShow());

    // The start-up check's retry alert: not cancelable, counting down.
    int retries = 0;
    AlertRequest retry = AlertRequest::errorRetry(QString(), [&] { ++retries; });
    retry.message = QStringLiteral("Не удалось подключиться к терминалу");
    Dialogs::current().showAlert(retry);
    QTRY_VERIFY(visibleItem(*window, QStringLiteral("WidgetAlert")));
    QTest::qWait(300);
    QVERIFY(visibleItem(*window, QStringLiteral("WidgetAlert_countdown")));
    // The close icon belongs to cancelable dialogs, so it must be missing here; the question
    // opened later does show it.
    QVERIFY(!visibleItem(*window, QStringLiteral("WidgetGeneralDialog_Close")));

    // Every preset in both themes, for a look at the alert.
    auto& design = di<ServiceZelborDesign>();
    // Three presets in two themes give six pictures, such as views_alert_basic_light.png.
    for (const QString preset : {"basic", "classic", "modern"}) {
      for (const QString theme : {"light", "dark"}) {
        design.setDesignConfigType(preset);
        design.setDesignConfigColor(theme);
        // Lets the changed design reach the items and a new frame before the window is grabbed and
        // the box measured.
        QTest::qWait(50);
        const QImage shot = window->grabWindow();
        QVERIFY(shot.save(shotPath(QStringLiteral("alert_") + preset + u'_' + theme)));
        QQuickItem* box = visibleItem(*window, QStringLiteral("WidgetGeneralDialog_box"));
        QVERIFY(box);
        const QRectF inWindow = box->mapRectToScene(QRectF(0, 0, box->width(), box->height()));
        // The whole box must lie inside the 1024 by 768 window, whatever size the preset gives it;
        // touching the edge is allowed.
        QVERIFY2(QRectF(0, 0, 1024, 768).contains(inWindow), qPrintable(preset + u' ' + theme));
      }
    }

    // The retry alert ignores the barrier.
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTest::qWait(50);
    // The test never advances the clock, so the countdown stands still, and a retry could only
    // come from the click.
    QCOMPARE(retries, 0);

    // A cancelable question on top: the barrier dismisses it, never confirms it.
    std::optional<DialogResult> result;
    bool confirmed = false;
    AlertRequest question;
    question.title = QStringLiteral("Отвязать терминал?");
    question.onButtonTapResult = QStringLiteral("true");
    question.onButtonTap = [&] { confirmed = true; };
    question.secondaryButtonText = QStringLiteral("Отмена");
    Dialogs::current().showAlert(question, [&](const DialogResult& closed) { result = closed; });
    QTest::qWait(300);
    QVERIFY(visibleItem(*window, QStringLiteral("WidgetGeneralDialog_Close")));
    QVERIFY(window->grabWindow().save(shotPath(QStringLiteral("question"))));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // Polls instead of checking once, because the click is handled through the event loop.
    QTRY_VERIFY(result.has_value());
    QCOMPARE(result->kind(), DialogResult::Kind::Dismissed);
    QVERIFY(!confirmed);
    // The click that dismissed the question must not go through to the retry alert under it.
    QCOMPARE(retries, 0);

    // The progress overlay and a notice, for a look.
    Dialogs::current().showProgress(true, {});
    Dialogs::current().showNotice(QStringLiteral("Нет соединения с сервером"), Dialogs::NoticeKind::Error);
    // Real time for the overlay and the notice to fade in; the clock is not moved, so the notice
    // does not run out.
    QTest::qWait(700);
    QVERIFY(visibleItem(*window, QStringLiteral("ToolsProgressIndicator")));
    QVERIFY(visibleItem(*window, QStringLiteral("ToolsFlushbar_notice")));
    QVERIFY(window->grabWindow().save(shotPath(QStringLiteral("progress"))));
  }

  // A question opened while a request's progress overlay is up (a reply that asks the
  // operator to confirm it): once the overlay is gone, the first dismissal of any kind
  // closes the question without confirming it, even while the overlay still fades out.
  void dismissalRightAfterTheProgressOverlay_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Escape") << "escape";
    QTest::newRow("cancel button") << "cancel";
    QTest::newRow("barrier") << "barrier";
  }
  void dismissalRightAfterTheProgressOverlay() {
    QFETCH(QString, how);
    DisplayServices services;
    QQmlApplicationEngine engine;
    QQuickWindow* window = loadMainWindow(engine, {1024, 768});
    QVERIFY(window);
    // Key events go to the active window, so the Escape row and the later Return depend on this.
    window->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(window));
    auto* host = window->findChild<DialogHost*>();
    QVERIFY(host);

    const int progress = Dialogs::current().showProgress(true, {});
    // The overlay must be up before the question opens, as this order is what the test is about.
    QTest::qWait(50);
    std::optional<DialogResult> result;
    bool confirmed = false;
    AlertRequest question;
    question.title = QStringLiteral("Подключение");
    question.onButtonTapResult = QStringLiteral("true");
    question.onButtonTap = [&] { confirmed = true; };
    question.secondaryButtonText = QStringLiteral("Отмена");
    Dialogs::current().showAlert(question, [&](const DialogResult& closed) { result = closed; });
    QTest::qWait(300);  // faded in, under the overlay
    // Takes the question past the time in which keys are ignored; without it Escape would do
    // nothing.
    services.clock->advance(GeneralDialogModel::kKeyGrace);
    Dialogs::current().hideProgress(progress);
    // The overlay counts as gone only after this delay. No real waiting follows, so its items may
    // still be fading when the dismissal arrives.
    services.clock->advance(ToolsProgressIndicator::kHideDelay);
    QVERIFY(!host->progressShown());

    QQuickItem* cancel = visibleItem(*window, QStringLiteral("WidgetAlert_secondary"));
    QVERIFY(cancel);
    // Exactly one key or click is sent and never repeated, so a fading overlay that swallowed it
    // would make the check below time out.
    if (how == "escape") QTest::keyClick(window, Qt::Key_Escape);
    else if (how == "cancel") QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centreOf(cancel));
    else QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTRY_VERIFY_WITH_TIMEOUT(result.has_value(), 1000);
    QVERIFY(!result->is(QStringLiteral("true")));
    // The question has left the top as soon as it is dismissed, so there is no open dialog left to
    // receive the next key.
    QVERIFY(!host->dialogs()->top());
    // Return would press the default button of an open question; after the dismissal it must not
    // confirm anything.
    QTest::keyClick(window, Qt::Key_Return);
    QTest::qWait(50);
    QVERIFY(!confirmed);
  }
};

// Supplies main(); the include brings in the generated code for the Q_OBJECT class defined above.
QTEST_MAIN(TestDialogLayer)
#include "test_dialog_layer.moc"
