#include "tests/common/TestSupport.h"

#include "app/ScreenMemoryRelease.h"
#include "app/events/EventAppContextChanged.h"
#include "support/tools/ToolsEventBus.h"

#include <QtTest>

using namespace std::chrono_literals;

class TestScreenMemoryRelease : public QObject {
  Q_OBJECT
 private slots:
  // The release waits for the screen to settle: a burst of contexts gives one release after
  // the last of them, and none while they keep coming.
  void oneReleaseAfterTheLastChange() {
    ToolsEventBus events;
    ScreenMemoryRelease release(events, 150ms);
    QCOMPARE(release.releases(), 0);
    for (int i = 0; i < 5; ++i) {
      events.post(EventAppContextChanged{});
      QTest::qWait(40);
    }
    QCOMPARE(release.releases(), 0);
    QTRY_COMPARE(release.releases(), 1);
    QTest::qWait(300);
    QCOMPARE(release.releases(), 1);

    release.scheduleRelease();  // the end of start-up
    QTRY_COMPARE(release.releases(), 2);
  }
};

QTEST_GUILESS_MAIN(TestScreenMemoryRelease)
#include "test_screen_memory_release.moc"
