// The order list on the real screen: however long the order, it holds about a screenful of
// rows on either side of what it shows, and it ends on its newest line with a fade above
// when rows lie above its top.
#include "tests/common/DisplayServices.h"
#include "tests/common/MainWindow.h"
#include "tests/common/TestContext.h"

#include "app/services/link/ServiceAppContext.h"
#include "support/app/Registry.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

namespace {

// An order of `lines` alike lines, each with one modifier: about ten of them fill a screen.
std::string order(int lines) {
  Json items = Json::array();
  for (int i = 1; i <= lines; ++i)
    items.push_back({{"primary",
                      {{"name", "Позиция " + std::to_string(i)},
                       {"quantity", 1},
                       {"price", 10 * i},
                       {"cost", 10 * i},
                       {"modifiers", Json::array({{{"name", "Соус"}, {"quantity", 1}, {"price", 5}, {"cost", 5}}})}}}});
  return TestContext::load("empty_order").set("/roundingRule", "None").withLines(items).text();
}

}  // namespace

class TestOrderList : public QObject {
  Q_OBJECT

 private slots:
  void rowsHeldAreBoundedAndTheListEndsOnItsNewestLine() {
    DisplayServices services;
    QQmlApplicationEngine engine;
    QQuickWindow* window = loadMainWindow(engine, {1920, 1080});
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto& holder = di<ServiceAppContext>();
    holder.setContext(AppContext::fromText(order(1)));
    QQuickItem* list = nullptr;
    QTRY_VERIFY((list = visibleItem(window->contentItem(), "orderLines")));
    QQuickItem* rows = list->property("contentItem").value<QQuickItem*>();
    // The most rows the list held at once, those released but not yet gone included.
    int most = 0;
    connect(rows, &QQuickItem::childrenChanged, this, [&] { most = std::max(most, int(rows->childItems().size())); });

    const struct {
      int lines;
      bool moreAbove;
    } steps[] = {{3, false}, {1000, true}, {50, true}, {1000, true}, {600, true}, {3, false}};
    for (const auto& step : steps) {
      most = 0;
      holder.setContext(AppContext::fromText(order(step.lines)));
      QTRY_VERIFY(list->property("atYEnd").toBool() && !list->property("moving").toBool());
      QTest::qWait(300);
      const QString at = QStringLiteral("%1 lines").arg(step.lines);
      // A screenful shows about ten of these lines, and a screenful on either side is kept; a
      // slide over the whole order built every line it passed.
      QVERIFY2(most <= 30, qPrintable(QStringLiteral("%1: %2 rows held at once").arg(at).arg(most)));
      QVERIFY2(list->property("atYEnd").toBool(), qPrintable(at + ": the list left its end"));
      QVERIFY2((visibleItem(list, "orderLinesMoreAbove") != nullptr) == step.moreAbove, qPrintable(at + ": the fade above"));
    }
  }
};

QTEST_MAIN(TestOrderList)
#include "test_order_list.moc"
