/*
 * Drives the connection monitor through two 30-minute windows of a simulated clock and reads the
 * summary logged at the end of each. The first window gets a mix of events and the second none,
 * which separates what a summary resets (counters and breakdowns) from what it keeps (the
 * connected state and the last times). The log is read right after the clock moves, with no event
 * loop run between, so the summary has to be written within advance().
 */
#include "tests/common/TestSupport.h"
#include "app/services/link/ServiceConnectionHealth.h"
#include "support/utils/ManualClock.h"

#include <QtTest>

using namespace std::chrono_literals;

class TestConnectionHealth : public QObject {
  Q_OBJECT
 private slots:
  void summaryEvery30MinutesResetsCountersButKeepsLastTimes() {
    TestHome home;
    auto clock = std::make_shared<ManualClock>(QDateTime(QDate(2026, 5, 1), QTime(10, 0)));
    ServiceConnectionHealth health(*clock);
    health.init();
    clock->advance(1min);
    health.markRabbitConnected();
    health.markRabbitMessageReceived();
    health.markRabbitIgnored("старое_сообщение");
    health.markRabbitIgnored("неподдерживаемый_метод");
    health.markRabbitIgnored("старое_сообщение");
    health.markSubscribeSuccess("ручной");
    health.markSubscribeError("boom", "таймер");
    // Counted as one scheduled reconnect whatever the attempt number: attempt 2 gives 1 in the
    // summary. The superseded count below takes its argument, 3, as it is.
    health.markReconnectScheduled(2, 4s, "rabbit_consumer_done");
    health.markContextsSuperseded(3);
    health.markContextMended(2, 1);
    clock->advance(29min);
    // Cutting at the summary's first word drops the log entry's own prefix, so the rest can be
    // compared exactly.
    QCOMPARE(home.log->lines.last().mid(home.log->lines.last().indexOf("Сводка")),
             QStringLiteral(
                 "Сводка состояния подключения окноМинут[30] rabbitПодключенСейчас[true] rabbitПодключения[1] "
                 "rabbitОтключения[0] rabbitОшибки[0] rabbitСообщения[1] обновленияКонтекста[0] "
                 "ошибкиДекодированияRabbit[0] subscribeУспех[1] subscribeОшибки[1] reconnectОшибки[0] "
                 "reconnectЗапланировано[1] контекстовЗамененоДоПоказа[3] текстовОбрезано[2] символовЗаменено[1] "
                 "игнорыПоПричинам[старое_сообщение:2,неподдерживаемый_метод:1] "
                 "subscribeУспехПоИсточнику[ручной:1] subscribeОшибкиПоИсточнику[таймер:1] "
                 "последнееПодключениеRabbit[2026-05-01T10:01:00.000] последнееОтключениеRabbit[null] "
                 "последняяОшибкаRabbit[null] последнееОбновлениеКонтекста[null] "
                 "последнийУспехSubscribe[2026-05-01T10:01:00.000] последняяОшибкаSubscribe[2026-05-01T10:01:00.000]"));
    QVERIFY(home.log->contains("Мониторинг подключения: запланирован реконнект источник[rabbit_consumer_done] attempt[2] delaySec[4]"));

    clock->advance(30min);
    const QString empty = home.log->lines.last();
    QVERIFY(empty.contains("rabbitПодключения[0]"));
    // A breakdown with no entries prints a dash, not empty brackets.
    QVERIFY(empty.contains("игнорыПоПричинам[-] subscribeУспехПоИсточнику[-] subscribeОшибкиПоИсточнику[-]"));
    QVERIFY(empty.contains("rabbitПодключенСейчас[true]"));
    QVERIFY(empty.contains("последнееПодключениеRabbit[2026-05-01T10:01:00.000]"));
  }
};

QTEST_GUILESS_MAIN(TestConnectionHealth)
#include "test_connection_health.moc"
