#include "support/libs/amqp/AmqpWakeup.h"

#include <QElapsedTimer>
#include <QtTest>

#include <thread>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <unistd.h>
#endif

using namespace std::chrono_literals;

// The broker client's thread sleeps here between frames; a wake-up that is lost or never
// cleared shows as a command left waiting for half a heartbeat, or as a thread spinning.
class TestAmqpWakeup : public QObject {
  Q_OBJECT

#ifdef Q_OS_UNIX
  int ends_[2] = {-1, -1};
  int socket() const { return ends_[0]; }
#endif

 private slots:
  void init() {
#ifdef Q_OS_UNIX
    QCOMPARE(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends_), 0);
#else
    QSKIP("a socket pair is made with POSIX calls here");
#endif
  }

  void cleanup() {
#ifdef Q_OS_UNIX
    for (int& end : ends_) {
      if (end >= 0) ::close(end);
      end = -1;
    }
#endif
  }

#ifdef Q_OS_UNIX
  void anIdleSocketTimesOut() {
    AmqpWakeup wakeup;
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(wakeup.wait(socket(), 50ms), AmqpWakeup::Reason::TimedOut);
    QVERIFY(clock.elapsed() >= 45);
  }

  void dataOnTheSocketEndsTheWait() {
    AmqpWakeup wakeup;
    QCOMPARE(::write(ends_[1], "x", 1), ssize_t(1));
    QCOMPARE(wakeup.wait(socket(), 10s), AmqpWakeup::Reason::Readable);
  }

  void aHangUpEndsTheWaitForTheLibraryToReport() {
    AmqpWakeup wakeup;
    ::close(ends_[1]);
    ends_[1] = -1;
    QCOMPARE(wakeup.wait(socket(), 10s), AmqpWakeup::Reason::Readable);
  }

  // Several wake-ups before one wait are one wake-up: the next wait sleeps again.
  void wakeUpsBeforeTheWaitAreKeptAndThenCleared() {
    AmqpWakeup wakeup;
    for (int i = 0; i < 1000; ++i) wakeup.wake();
    QCOMPARE(wakeup.wait(socket(), 10s), AmqpWakeup::Reason::Woken);
    QCOMPARE(wakeup.wait(socket(), 20ms), AmqpWakeup::Reason::TimedOut);
  }

  void anotherThreadWakesASleepingWait() {
    AmqpWakeup wakeup;
    QElapsedTimer clock;
    clock.start();
    std::thread waker([&wakeup] {
      std::this_thread::sleep_for(50ms);
      wakeup.wake();
    });
    const auto reason = wakeup.wait(socket(), 30s);
    waker.join();
    QCOMPARE(reason, AmqpWakeup::Reason::Woken);
    QVERIFY2(clock.elapsed() < 10000, "the wait ran on to its timeout");
  }
#endif
};

QTEST_GUILESS_MAIN(TestAmqpWakeup)
#include "test_amqp_wakeup.moc"
