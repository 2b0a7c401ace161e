/*
 * Drives the dialog host without a window, on a clock the tests move by hand. A test builds the
 * fixture, then the host, opens an alert, route, progress overlay or notice, and advances the
 * clock or plays the user's tap or key. The outcome is read from the host's models and from a
 * recorder that notes closings and button actions in one list, so their order can be checked as
 * well. The fixture has to come before the host, because the host takes its services from the
 * registry while it is constructed.
 */
#include "tests/views/ViewsFixture.h"

#include "app/dialogs/Dialogs.h"
#include "app/events/EventAppContextChanged.h"
#include "branding/translate/AppTranslates.h"
#include "views/common/ViewServices.h"
#include "views/widgets/AlertViewModel.h"
#include "views/widgets/DialogHost.h"
#include "views/widgets/GeneralDialogModel.h"

#include <QtTest>

using namespace std::chrono_literals;

namespace {

// What one alert or dialog reported when it closed, in order with the actions it ran.
struct Closings {
  // One list for closings and actions together: {"closed", "retry"} therefore also proves that the
  // closing was reported before the action ran.
  QStringList events;
  // Stays empty until the close handler has run, so a test may look into it only once a closing is
  // certain. A second closing would overwrite the first.
  std::optional<DialogResult> result;

  // The returned function keeps a pointer to this object, so the object must stay where it is for
  // as long as the host can still call it.
  Dialogs::ResultHandler handler() {
    return [this](const DialogResult& closed) {
      result = closed;
      events << QStringLiteral("closed");
    };
  }
  // The name is copied into the function, but the list is reached through this object, as in the
  // close handler.
  std::function<void()> action(const QString& name) {
    return [this, name] { events << name; };
  }
};

// The host as the screen composes it: its alerts get the registry's services.
class ServedHost : public DialogHost {
 public:
  ServedHost() { setServices(ViewServices::fromRegistry(this)); }
};

// Gives null when no dialog is open, so a test can check the result before it uses the alert.
AlertViewModel* topAlert(DialogHost& host) {
  GeneralDialogModel* top = host.dialogs()->top();
  return top ? top->alert() : nullptr;
}

}  // namespace

// Qt Test runs each private slot as a test; a slot ending in _data fills the table for the test of
// the same name, which then runs once per row.
class TestAlerts : public QObject {
  Q_OBJECT
 private slots:
  // The rows sit on both sides of each change in the format: 9 and 10 for the padding of seconds,
  // 59 and 60 for the step to a minute. 65 s is one minute and 5 s, hence "1:05", and 600 s shows
  // that minutes may take two digits.
  void countdownText_data() {
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0 << "0:00";
    QTest::newRow("nine") << 9 << "0:09";
    QTest::newRow("ten") << 10 << "0:10";
    QTest::newRow("a minute less one") << 59 << "0:59";
    QTest::newRow("a minute") << 60 << "1:00";
    QTest::newRow("65 s") << 65 << "1:05";
    QTest::newRow("ten minutes") << 600 << "10:00";
  }
  void countdownText() {
    QFETCH(int, seconds);
    QFETCH(QString, text);
    QCOMPARE(AlertViewModel::formatCountdown(seconds), text);
  }

  // Walks one countdown to its end: 10 s at the start, 9 after one second, 1 after eight more, and
  // the press on the tenth.
  void retryAlertPressesItselfOnceAfterTenSeconds() {
    ViewsFixture views;
    ServedHost host;
    Closings closings;
    host.showAlert(AlertRequest::errorRetry(QStringLiteral("timeout"), closings.action("retry")), closings.handler());
    AlertViewModel* alert = topAlert(host);
    QVERIFY(alert);
    QCOMPARE(alert->countdownText(), QStringLiteral("0:10"));

    views.clock->advance(1s);
    QCOMPARE(alert->countdownText(), QStringLiteral("0:09"));
    views.clock->advance(8s);
    QCOMPARE(alert->countdownText(), QStringLiteral("0:01"));
    // Nine seconds have passed and the text shows its last second, yet nothing may have been
    // pressed or closed so far.
    QVERIFY(closings.events.isEmpty());

    views.clock->advance(1s);
    // The closing is reported first and the retry runs after it, so the action starts when the
    // alert already counts as closed.
    QCOMPARE(closings.events, QStringList({"closed", "retry"}));
    // The automatic press carries no value: whoever waits for the result sees None and learns of
    // the retry only through the action.
    QCOMPARE(closings.result->kind(), DialogResult::Kind::None);
    // The alert can still be read here because its dialog stays in the list until the fade-out
    // ends; after the next step of the clock the pointer must not be used.
    QVERIFY(!alert->hasCountdown());

    // Gone after its fade-out, and nothing presses again.
    views.clock->advance(60s);
    // Sixty seconds would hold six more countdowns of ten, so a timer left running would show as
    // further "retry" entries.
    QCOMPARE(host.dialogs()->count(), 0);
    QCOMPARE(closings.events, QStringList({"closed", "retry"}));
  }

  // The alert offers a retry because something failed; once a context arrives, the retry has no
  // purpose, so the alert must close and its action must not run.
  void contextArrivalClosesCountdownAlertWithoutRetry() {
    ViewsFixture views;
    ServedHost host;
    Closings closings;
    host.showAlert(AlertRequest::errorRetry(QStringLiteral("timeout"), closings.action("retry")), closings.handler());
    views.clock->advance(3s);

    // A change while the holder has no context (failed image list) is no recovery.
    di<ToolsEventBus>().post(EventAppContextChanged{});
    QVERIFY(closings.events.isEmpty());
    // Three of the ten seconds are gone. The event has neither stopped the countdown nor set it
    // back to ten.
    QCOMPARE(topAlert(host)->countdownText(), QStringLiteral("0:07"));

    // A default-built context is enough to count as arrived. The closing is expected by the time
    // the setter returns, with no step of the clock between.
    di<ServiceAppContext>().setContext(AppContext{});
    QCOMPARE(closings.events, QStringList({"closed"}));
    QCOMPARE(closings.result->kind(), DialogResult::Kind::None);
    // Seven seconds were left, so 30 s goes well past the moment of the automatic press and also
    // past the fade-out that takes the dialog off the list.
    views.clock->advance(30s);
    QCOMPARE(closings.events, QStringList({"closed"}));
    QCOMPARE(host.dialogs()->count(), 0);
  }

  // An empty title and an unset message are both logged as null, while an empty debug text is
  // logged as empty brackets. The message has a separate flag column because the table has to tell
  // "not set" from a text.
  void alertTextsAndLogLine_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("hasMessage");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("debugMessage");
    QTest::addColumn<QString>("logLine");
    QTest::newRow("title and message") << "Нет связи" << true << "Проверьте сеть" << ""
                                       << "WidgetAlert: Создано окно ошибки. title[Нет связи] message[Проверьте сеть] debugMessage[]";
    QTest::newRow("no title, no message") << "" << false << "" << "500"
                                          << "WidgetAlert: Создано окно ошибки. title[null] message[null] debugMessage[500]";
    // The expected text holds a backslash and the letter n, not a line break: a server text of
    // several lines must not split the log entry.
    QTest::newRow("server text on one line")
        << "Ошибка" << false << "" << "line 1\nline 2"
        << "WidgetAlert: Создано окно ошибки. title[Ошибка] message[null] debugMessage[line 1\\nline 2]";
  }
  void alertTextsAndLogLine() {
    QFETCH(QString, title);
    QFETCH(bool, hasMessage);
    QFETCH(QString, message);
    QFETCH(QString, debugMessage);
    QFETCH(QString, logLine);
    ViewsFixture views;
    ServedHost host;
    AlertRequest request;
    request.title = title;
    // Left untouched when the flag is false, since assigning even an empty string would make the
    // message a set one.
    if (hasMessage) request.message = message;
    request.debugMessage = debugMessage;
    host.showAlert(request);

    QCOMPARE(views.home.log->count(logLine), 1);
    // Taking the first match is allowed because the check above has already ended the test unless
    // the line was found exactly once.
    QVERIFY(views.home.log->lines.filter(logLine).first().contains(QStringLiteral("[E]")));
    AlertViewModel* alert = topAlert(host);
    // The request names no button text, so the default label is expected; letter case is ignored
    // in the comparison.
    QCOMPARE(alert->buttonText().toLower(), Translates::toString(AppTranslates::alertAccept).toLower());
    QCOMPARE(alert->hasMessage(), hasMessage);
    QCOMPARE(alert->hasDebug(), !debugMessage.isEmpty());
    // The heading is there even with an empty debug text, so a view must ask hasDebug() whether to
    // show the block and not test this text for emptiness.
    QCOMPARE(alert->debugText(), QStringLiteral("DEBUG:\n") + debugMessage);
    QVERIFY(!alert->hasCountdown());
    QVERIFY(!alert->hasSecondary());
  }

  // Barrier and close icon report Dismissed, back and the secondary button report None; no row may
  // yield the confirming value. The kind is stored as an int to fit the column, and the 0 in the
  // rows that stay open is never compared.
  void dismissalIsNeverAConfirmation_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("cancelable");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<int>("kind");
    QTest::newRow("barrier") << "barrier" << true << true << int(DialogResult::Kind::Dismissed);
    QTest::newRow("close icon") << "close" << true << true << int(DialogResult::Kind::Dismissed);
    QTest::newRow("back request") << "back" << true << true << int(DialogResult::Kind::None);
    QTest::newRow("secondary button") << "secondary" << true << true << int(DialogResult::Kind::None);
    QTest::newRow("barrier, not cancelable") << "barrier" << false << false << 0;
    QTest::newRow("close icon, not cancelable") << "close" << false << false << 0;
    QTest::newRow("back, not cancelable") << "back" << false << false << 0;
  }
  void dismissalIsNeverAConfirmation() {
    QFETCH(QString, how);
    QFETCH(bool, cancelable);
    QFETCH(bool, closes);
    QFETCH(int, kind);
    ViewsFixture views;
    ServedHost host;
    Closings closings;
    AlertRequest request;
    request.title = QStringLiteral("Отвязать терминал?");
    // The confirming value is the string "true", which the checks below keep apart from the
    // boolean.
    request.onButtonTapResult = QStringLiteral("true");
    request.onButtonTap = closings.action("confirmed");
    request.secondaryButtonText = QStringLiteral("Отмена");
    request.isCancelable = cancelable;
    host.showAlert(request, closings.handler());
    // Kept in a variable because top() passes over a dialog that is already closing, and this one
    // is needed again after it has closed.
    GeneralDialogModel* dialog = host.dialogs()->top();
    // A back request is ignored during the first 300 ms, so without this step the "back request"
    // row would not close the dialog.
    views.clock->advance(GeneralDialogModel::kKeyGrace);

    if (how == u"barrier") dialog->barrierTap();
    else if (how == u"close") dialog->closeTap();
    else if (how == u"back") host.backRequest();
    else dialog->alert()->pressSecondary();

    // A dialog that is not cancelable must not even begin to close. The test ends here because no
    // result exists for the checks below.
    if (!closes) {
      QVERIFY(closings.events.isEmpty());
      QVERIFY(!dialog->closing());
      return;
    }
    // Just the closing is recorded; a "confirmed" entry would mean that the dismissal had run the
    // primary action.
    QCOMPARE(closings.events, QStringList({"closed"}));
    QCOMPARE(int(closings.result->kind()), kind);
    QVERIFY(!closings.result->is(QStringLiteral("true")));
    QVERIFY(!closings.result->is(true));
    // A closed alert's button does nothing any more.
    dialog->alert()->pressPrimary();
    QCOMPARE(closings.events, QStringList({"closed"}));
  }

  // The press comes at once, with no step of the clock: the waiting time of a new dialog holds for
  // keys, not for its buttons.
  void primaryButtonConfirmsWithItsTypedValue() {
    ViewsFixture views;
    ServedHost host;
    Closings closings;
    AlertRequest request;
    request.title = QStringLiteral("Отвязать терминал?");
    request.onButtonTapResult = QStringLiteral("true");
    request.onButtonTap = closings.action("confirmed");
    host.showAlert(request, closings.handler());
    topAlert(host)->pressPrimary();
    QCOMPARE(closings.events, QStringList({"closed", "confirmed"}));
    // The result matches by type as well as by value: the string "true" is not the boolean true,
    // so a caller must ask with the type it put into the request.
    QVERIFY(closings.result->is(QStringLiteral("true")));
    QVERIFY(!closings.result->is(true));
  }

  // Enter presses a dialog's default button, never a destructive one; neither Enter nor
  // Escape acts on a dialog in its first 300 ms (a key still held from the dialog before).
  void keysFollowTheDialog_data() {
    // The pairs at 299 and 300 ms pin the edge of the waiting time, with 300 already accepted.
    // Rows that expect nothing at 5000 ms are far past it, so their silence comes from the kind of
    // dialog and not from its age.
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("ageMs");
    QTest::addColumn<QString>("outcome");
    QTest::newRow("Enter on an alert") << "alert" << "enter" << 300 << "confirmed";
    QTest::newRow("Enter on a new alert") << "alert" << "enter" << 299 << "nothing";
    QTest::newRow("Escape on an alert") << "alert" << "escape" << 300 << "closed";
    QTest::newRow("Escape on a new alert") << "alert" << "escape" << 299 << "nothing";
    QTest::newRow("Enter on a destructive question") << "destructive" << "enter" << 5000 << "nothing";
    QTest::newRow("Escape on a destructive question") << "destructive" << "escape" << 300 << "closed";
    QTest::newRow("Enter on the pairing dialog") << "connect" << "enter" << 300 << "accepted";
    QTest::newRow("Enter on a new pairing dialog") << "connect" << "enter" << 299 << "nothing";
    QTest::newRow("Enter on the status dialog") << "status" << "enter" << 5000 << "nothing";
  }
  void keysFollowTheDialog() {
    QFETCH(QString, dialog);
    QFETCH(QString, key);
    QFETCH(int, ageMs);
    QFETCH(QString, outcome);
    ViewsFixture views;
    ServedHost host;
    Closings closings;
    if (dialog == u"alert" || dialog == u"destructive") {
      AlertRequest request;
      request.title = QStringLiteral("Подключение");
      request.onButtonTapResult = QStringLiteral("true");
      request.onButtonTap = closings.action("confirmed");
      request.secondaryButtonText = QStringLiteral("Отмена");
      request.isPrimaryDestructive = dialog == u"destructive";
      host.showAlert(request, closings.handler());
    } else {
      // For the other rows the table's dialog name is itself the route name, such as "connect" or
      // "status".
      host.openRoute(dialog, true, closings.handler());
    }
    GeneralDialogModel* top = host.dialogs()->top();
    // Must be attached before the key is sent, since a spy counts only the signals emitted after
    // its construction.
    QSignalSpy accepted(top, &GeneralDialogModel::acceptRequested);
    views.clock->advance(std::chrono::milliseconds(ageMs));
    if (key == u"enter") host.acceptRequest();
    else host.backRequest();

    const QStringList events = outcome == u"confirmed" ? QStringList({"closed", "confirmed"})
                             : outcome == u"closed"    ? QStringList({"closed"})
                                                       : QStringList();
    QCOMPARE(closings.events, events);
    // Enter on an alert presses its button and emits no signal; on the pairing dialog it emits the
    // signal once and runs no action.
    QCOMPARE(accepted.count(), outcome == u"accepted" ? 1 : 0);
    // The pairing dialog stays open after Enter: the signal only passes the wish on to the
    // dialog's content.
    QCOMPARE(top->closing(), !events.isEmpty());
  }

  // Stacks a cancelable dialog on one that is not, then tries an unknown name, checking after each
  // step which dialog is on top.
  void routesOpenTheirNamedSlot() {
    ViewsFixture views;
    ServedHost host;
    Closings connect;
    host.openRoute(QStringLiteral("connect"), false, connect.handler());
    GeneralDialogModel* dialog = host.dialogs()->top();
    QCOMPARE(dialog->contentName(), QStringLiteral("DialogConnect"));
    dialog->barrierTap();
    host.backRequest();
    // Opened as not cancelable, so neither the barrier nor a back request may close it or reach
    // its handler.
    QVERIFY(connect.events.isEmpty());

    Closings status;
    host.openRoute(QStringLiteral("status"), true, status.handler());
    QCOMPARE(host.dialogs()->top()->contentName(), QStringLiteral("DialogStatus"));
    host.dialogs()->top()->barrierTap();
    QCOMPARE(status.result->kind(), DialogResult::Kind::Dismissed);
    // The first dialog is on top again right away, although the clock has not moved: a closing
    // dialog no longer counts as the top one.
    QCOMPARE(host.dialogs()->top(), dialog);

    Closings unknown;
    // An unknown name opens nothing, yet its handler is called at once with None, so a caller
    // waiting for the result is not left hanging.
    host.openRoute(QStringLiteral("../../etc"), true, unknown.handler());
    QCOMPARE(unknown.result->kind(), DialogResult::Kind::None);
    QCOMPARE(host.dialogs()->top(), dialog);
  }

  // Each request gets its own number and is hidden by it. The overlay goes 100 ms after the last
  // one is hidden: still up at 99 ms, gone at 100.
  void progressOverlaySharedUntilBothHidden() {
    ViewsFixture views;
    ServedHost host;
    QSignalSpy changes(&host, &DialogHost::progressShownChanged);
    const int first = Dialogs::current().showProgress(true, {});
    const int second = Dialogs::current().showProgress(true, {});
    QVERIFY(host.progressShown());
    // The second request joins an overlay that is already up, so the view is not told a second
    // time.
    QCOMPARE(changes.count(), 1);

    host.hideProgress(first);
    views.clock->advance(100ms);
    // The full delay has passed since the first request was hidden, but the second one still holds
    // the overlay.
    QVERIFY(host.progressShown());
    host.hideProgress(second);
    views.clock->advance(99ms);
    QVERIFY(host.progressShown());
    views.clock->advance(1ms);
    QVERIFY(!host.progressShown());
    QCOMPARE(changes.count(), 2);
  }

  // The oldest open request decides what a back request does. While it is locked, a cancelable one
  // behind it is not cancelled either.
  void progressBackRequestCancelsOnlyACancelableFirstRequest() {
    ViewsFixture views;
    ServedHost host;
    QStringList cancelled;
    const int locked = host.showProgress(false, [&] { cancelled << "locked"; });
    host.showProgress(true, [&] { cancelled << "second"; });
    host.backRequest();
    views.clock->advance(1s);
    QVERIFY(cancelled.isEmpty());
    QCOMPARE(host.progress().openRequests(), 2);

    host.hideProgress(locked);
    // The hidden request is dropped only after the 100 ms delay; then the second one becomes the
    // first and can be cancelled.
    views.clock->advance(100ms);
    host.backRequest();
    QCOMPARE(cancelled, QStringList({"second"}));
    // No hideProgress() call was made for the second request: cancelling it also releases the
    // overlay, after the same delay.
    views.clock->advance(100ms);
    QVERIFY(!host.progressShown());
  }

  void noticesStaySevenSecondsOrUntilTapped() {
    ViewsFixture views;
    ServedHost host;
    host.showNotice(QStringLiteral("Сохранено"), Dialogs::NoticeKind::Message);
    host.showNotice(QStringLiteral("Нет сети"), Dialogs::NoticeKind::Error);
    // A copy of the list, so the keys and colours read from it stay valid when the host removes a
    // notice.
    const QVariantList notices = host.notices();
    QCOMPARE(notices.size(), 2);
    QCOMPARE(notices.at(0).toMap().value("color").value<QColor>(), QColor(0x8F, 0xC0, 0x56));
    QCOMPARE(notices.at(1).toMap().value("color").value<QColor>(), QColor(0xE7, 0x4C, 0x3C));

    // Closing goes by the notice's own key and not by its position, so the other notice stays and
    // keeps its time.
    host.closeNotice(notices.at(1).toMap().value("key").toInt());
    QCOMPARE(host.notices().size(), 1);
    views.clock->advance(6999ms);
    QCOMPARE(host.notices().size(), 1);
    views.clock->advance(1ms);
    QCOMPARE(host.notices().size(), 0);
  }

  // Before the host exists and after it is gone, current() still returns an object, but one that
  // cannot show anything. Callers can therefore ask canShow() at any of these moments.
  void hostIsTheRegisteredDialogsWhileItLives() {
    ViewsFixture views;
    QVERIFY(!Dialogs::current().canShow());
    {
      DialogHost host;
      // The cast gives the address of the host's Dialogs part, which may differ from that of the
      // whole object as the host is a QObject too.
      QCOMPARE(&Dialogs::current(), static_cast<Dialogs*>(&host));
      QVERIFY(Dialogs::current().canShow());
    }
    QVERIFY(!Dialogs::current().canShow());
  }
};

// Supplies main() with an application object; the include after it is needed because a class with
// Q_OBJECT is defined in this source file.
QTEST_MAIN(TestAlerts)
#include "test_alerts.moc"
