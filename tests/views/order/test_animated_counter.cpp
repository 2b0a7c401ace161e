// The animated number of the order panel: shown at once the first time, counting from the
// previous target to a new one, resting on the exact text, and still when a rebuild hands it
// the same target again.
#include "tests/common/QmlWarnings.h"
#include "tests/common/TestSupport.h"

#include "views/QmlModule.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QtTest>

namespace {

QString shownText(QObject& counter) {
  auto* label = counter.findChild<QQuickItem*>(QStringLiteral("counterText"));
  return label ? label->property("text").toString() : QStringLiteral("<no text>");
}

// The number a frame shows, without prefix, suffix and group separators.
double shownNumber(QObject& counter) {
  QString text = shownText(counter);
  text.remove(QStringLiteral("+ ")).remove(QStringLiteral(" \u20BD")).remove(QChar(0x00A0));
  bool ok = false;
  const double value = text.toDouble(&ok);
  return ok ? value : -1;
}

}  // namespace

class TestAnimatedCounter : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QmlModule::registerTypes(); }

  void countsFromTheLastTargetAndRestsOnTheExactText() {
    TestHome home;
    QQmlEngine engine;
    failOnQmlWarnings(engine);
    QmlModule::setUpEngine(engine);
    QQmlComponent component(&engine, QmlModule::fileUrl(QStringLiteral("views/order/WidgetAnimatedCounter.qml")));
    std::unique_ptr<QObject> counter(component.createWithInitialProperties(
        {{"target", 1000.0}, {"exactText", QStringLiteral("1\u00A0000")}, {"prefix", QStringLiteral("+ ")},
         {"suffix", QStringLiteral(" \u20BD")}, {"duration", 600}}));
    QVERIFY2(counter, qPrintable(component.errorString()));

    // The first value at once.
    QCOMPARE(shownText(*counter), QStringLiteral("+ 1\u00A0000 \u20BD"));

    // A rebuild with the same target: nothing moves.
    counter->setProperty("target", 1000.0);
    QCOMPARE(shownText(*counter), QStringLiteral("+ 1\u00A0000 \u20BD"));

    // A new target: frames between the old and the new value, then the exact text.
    counter->setProperty("exactText", QStringLiteral("2\u00A0000.50"));
    counter->setProperty("decimals", 2);
    counter->setProperty("target", 2000.5);
    QTRY_VERIFY_WITH_TIMEOUT(shownNumber(*counter) > 1000 && shownNumber(*counter) < 2000.5, 2000);
    QTRY_COMPARE_WITH_TIMEOUT(shownText(*counter), QStringLiteral("+ 2\u00A0000.50 \u20BD"), 3000);

    // Down again counts from 2000.5, not from zero.
    counter->setProperty("exactText", QStringLiteral("1\u00A0500"));
    counter->setProperty("decimals", 0);
    counter->setProperty("target", 1500.0);
    QTRY_VERIFY_WITH_TIMEOUT(shownNumber(*counter) > 1500 && shownNumber(*counter) < 2000.5, 2000);
    QTRY_COMPARE_WITH_TIMEOUT(shownText(*counter), QStringLiteral("+ 1\u00A0500 \u20BD"), 3000);
  }
};

QTEST_MAIN(TestAnimatedCounter)
#include "test_animated_counter.moc"
