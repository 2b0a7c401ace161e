/*
 * Checks which handlers a posted event reaches and what happens when handlers change the
 * subscriber list during a post. A test builds its own bus and counts or records calls in locals
 * captured by reference, so nothing carries over to the next test. Handlers run inside post, which
 * is why results are compared as soon as it returns.
 */
#include "support/tools/ToolsEventBus.h"

#include <QtTest>

namespace {
struct EventA : Event {};
struct EventB : Event {};
struct EventADerived : EventA {};
}  // namespace

class TestEventBus : public QObject {
  Q_OBJECT
 private slots:
  void deliversInSubscriptionOrderToExactTypeOnly() {
    ToolsEventBus bus;
    QStringList seen;
    bus.subscribe<EventA>([&](const EventA&) { seen << "a1"; });
    bus.subscribe<EventB>([&](const EventB&) { seen << "b"; });
    bus.subscribe<EventA>([&](const EventA&) { seen << "a2"; });
    bus.post(EventA{});
    QCOMPARE(seen, QStringList({"a1", "a2"}));
    seen.clear();
    bus.post(EventADerived{});  // a subtype does not match
    QVERIFY(seen.isEmpty());
  }

  void unsubscribeDuringPostKeepsTheCurrentDelivery() {
    ToolsEventBus bus;
    QStringList seen;
    EventSubscription second;
    // Both handles are captured by reference because they are still unset when this lambda is
    // made; they must be assigned before the first post.
    EventSubscription first = bus.subscribe<EventA>([&](const EventA&) {
      seen << "first";
      first->unsubscribe();
      second->unsubscribe();  // removed later in the copy: still gets this event
    });
    second = bus.subscribe<EventA>([&](const EventA&) { seen << "second"; });
    bus.post(EventA{});
    QCOMPARE(seen, QStringList({"first", "second"}));
    bus.post(EventA{});
    QCOMPARE(seen.size(), 2);
    QCOMPARE(bus.subscriberCount(), 0);
  }

  void subscriberAddedDuringPostStartsWithTheNextPost() {
    ToolsEventBus bus;
    int late = 0;
    std::vector<EventSubscription> added;
    bus.subscribe<EventA>([&](const EventA&) {
      added.push_back(bus.subscribe<EventA>([&](const EventA&) { ++late; }));
    });
    // The first post adds a handler that stays silent. The second runs it and adds another silent
    // one, so late ends at 1, not 2.
    bus.post(EventA{});
    QCOMPARE(late, 0);
    bus.post(EventA{});
    QCOMPARE(late, 1);
  }

  void scopedSubscriptionLeavesWithItsOwner() {
    ToolsEventBus bus;
    int calls = 0;
    {
      ScopedSubscription scoped(bus.subscribe<EventB>([&](const EventB&) { ++calls; }));
      bus.post(EventB{});
    }
    bus.post(EventB{});
    QCOMPARE(calls, 1);
    bus.unsubscribe(nullptr);  // not in the list: nothing happens
  }
};

QTEST_GUILESS_MAIN(TestEventBus)
#include "test_event_bus.moc"
