#include "tests/common/TestSupport.h"

#include "app/services/design/ServiceDisplayScale.h"

#include <QtTest>

class TestDisplayScale : public QObject {
  Q_OBJECT
 private slots:
  void baseSizeAndFactors_data() {
    QTest::addColumn<QSizeF>("window");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<bool>("wide");
    QTest::addColumn<double>("w");
    QTest::addColumn<double>("h");
    QTest::addColumn<double>("f");
    QTest::newRow("1024x768") << QSizeF(1024, 768) << 1.0 << true << 1.0 << 1.0 << 1.0;
    QTest::newRow("1920x1080") << QSizeF(1920, 1080) << 1.0 << true << 1.875 << 1.40625 << 1.40625;
    QTest::newRow("1280x1024") << QSizeF(1280, 1024) << 1.0 << true << 1.25 << 4.0 / 3.0 << 1.25;
    // 7:6 lies exactly between 4:3 and 1:1; ties go to the wide base.
    QTest::newRow("7:6") << QSizeF(896, 768) << 1.0 << true << 0.875 << 1.0 << 0.875;
    QTest::newRow("1000x1000") << QSizeF(1000, 1000) << 1.0 << false << 1000.0 / 768 << 1000.0 / 768 << 1000.0 / 768;
    QTest::newRow("pixel ratio 2") << QSizeF(960, 540) << 2.0 << true << 0.9375 << 0.703125 << 0.703125;
  }

  void baseSizeAndFactors() {
    QFETCH(QSizeF, window);
    QFETCH(double, ratio);
    QFETCH(bool, wide);
    QFETCH(double, w);
    QFETCH(double, h);
    QFETCH(double, f);
    TestHome home;
    ServiceDisplayScale scale;
    scale.init(window, ratio);
    QCOMPARE(scale.isWideScreen(), wide);
    QCOMPARE(scale.factorW(), w);
    QCOMPARE(scale.factorH(), h);
    QCOMPARE(scale.factorF(), f);
    QCOMPARE(scale.scaleW(20), 20 * w);
  }

  void logsAndListenersInOrder() {
    TestHome home;
    ServiceDisplayScale scale;
    QStringList calls;
    scale.addListener([&] { calls << "first"; });
    const int second = scale.addListener([&] { calls << "second"; });
    scale.addListener([&] { calls << "third"; });
    scale.init(QSizeF(1920, 1080), 1.0);
    QCOMPARE(calls, (QStringList{"first", "second", "third"}));
    const QString log = home.log->joined();
    QVERIFY(log.contains(QStringLiteral("Display size h[1080] w[1920]")));
    QVERIFY(log.contains(QStringLiteral("Default size Size(1024.0, 768.0)")));
    QVERIFY(log.contains(QStringLiteral("ScaleFactor in app w[1.875] h[1.40625] fs[1.40625]")));

    calls.clear();
    scale.removeListener(second);
    scale.init(QSizeF(), 1.0);  // no window: values kept, nobody told
    QVERIFY(calls.isEmpty());
    QCOMPARE(scale.factorW(), 1.875);
    QVERIFY(home.log->joined().contains(QStringLiteral("Error init context is Null or not mounted")));
    scale.init(QSizeF(1024, 768), 1.0);
    QCOMPARE(calls, (QStringList{"first", "third"}));
  }

  // Every sized binding of the screen follows the listeners: a window reporting the size it
  // already has (or another size with the same factors) changes nothing and tells nobody.
  void theSameFactorsAgainTellNobody() {
    TestHome home;
    ServiceDisplayScale scale;
    int calls = 0;
    scale.addListener([&] { ++calls; });
    scale.init(QSizeF(1024, 768), 1.0);
    QCOMPARE(calls, 1);  // the first size is always told, even the base size itself
    scale.init(QSizeF(1024, 768), 1.0);
    scale.init(QSizeF(1024, 768), 2.0);
    QCOMPARE(calls, 1);
    QCOMPARE(home.log->joined().count(QStringLiteral("Display size")), 1);
    scale.init(QSizeF(1024, 767), 1.0);
    QCOMPARE(calls, 2);
    scale.init(QSizeF(1000, 1000), 1.0);
    QCOMPARE(calls, 3);
    QVERIFY(!scale.isWideScreen());
  }
};

QTEST_GUILESS_MAIN(TestDisplayScale)
#include "test_display_scale.moc"
