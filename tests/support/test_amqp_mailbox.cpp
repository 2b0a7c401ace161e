#include "support/libs/amqp/AmqpMailbox.h"

#include <QtTest>

// The hand-over from the protocol thread: one wake-up per batch, bounded by count and bytes,
// the oldest dropped and counted.
class TestAmqpMailbox : public QObject {
  Q_OBJECT

  static AmqpMailbox::Item item(const char* body) { return {QByteArray(body), "tag", qsizetype(qstrlen(body))}; }

 private slots:
  void wakesOncePerBatchAndDropsTheOldest() {
    AmqpMailbox mailbox(3, 1000);
    QVERIFY(mailbox.push(item("a")));
    QVERIFY(!mailbox.push(item("b")));
    for (const char* body : {"c", "d", "e"}) QVERIFY(!mailbox.push(item(body)));
    AmqpMailbox::Batch batch = mailbox.takeAll();
    QCOMPARE(batch.dropped, 2);
    QCOMPARE(batch.items.size(), size_t(3));
    QCOMPARE(batch.items.front().body, QByteArray("c"));
    QCOMPARE(batch.items.back().body, QByteArray("e"));
    QVERIFY(mailbox.push(item("f")));  // empty again: the receiver is woken again
    QCOMPARE(mailbox.takeAll().dropped, 0);
  }

  void boundedInBytesButNeverEmptiedByOneLargeBody() {
    AmqpMailbox mailbox(100, 10);
    mailbox.push(item("12345"));
    mailbox.push(item("123456789012"));  // alone over the bound: it stays, the older goes
    const AmqpMailbox::Batch batch = mailbox.takeAll();
    QCOMPARE(batch.dropped, 1);
    QCOMPARE(batch.items.size(), size_t(1));
  }
};

QTEST_GUILESS_MAIN(TestAmqpMailbox)
#include "test_amqp_mailbox.moc"
