#include "tests/common/TestSupport.h"

#include "support/app/EventLoopWatch.h"

#include <QThread>
#include <QtTest>

// A stall of the thread while there is work is logged with its length; an idle watch stops.
class TestEventLoopWatch : public QObject {
  Q_OBJECT

 private slots:
  void logsAStallOfOverASecond() {
    TestHome home;
    EventLoopWatch watch;
    watch.keepWatching();
    QTest::qWait(300);
    QVERIFY(!home.log->contains("Цикл событий стоял"));
    QThread::msleep(1300);
    QTest::qWait(300);
    QVERIFY2(home.log->contains("Цикл событий стоял ms["), qPrintable(home.log->joined()));
    QVERIFY(watch.longestGapMs() >= 1300);
  }
};

QTEST_GUILESS_MAIN(TestEventLoopWatch)
#include "test_event_loop_watch.moc"
