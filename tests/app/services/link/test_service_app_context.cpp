/*
 * Checks how ServiceAppContext holds the current context: setting one posts EventAppContextChanged
 * while clearing posts nothing, and an image marked as failed stays out of both the promotions and
 * the greeting images, even after a new context arrives. The last test checks that setupDI
 * registers the service with no context yet. Each test creates its TestHome first, since the event
 * bus and registry it uses depend on that setup.
 */
#include "tests/common/TestSupport.h"

#include "support/app/Registry.h"
#include "app/di/SetupDI.h"
#include "app/events/EventAppContextChanged.h"
#include "app/services/link/ServiceAppContext.h"

#include <QtTest>

namespace {

// g2.png is both a greeting image and the picture of promotion B, so one failure has to remove an
// entry from each list. Promotion C has no picture at all.
AppContext contextWithImages() {
  return AppContext::fromText(R"({
    "greetingPromoImages": ["g1.png", "g2.png", "g3.png"],
    "order": {"loyalty": {"promotions": [
      {"name": "A", "imageUrl": "p1.png"}, {"name": "B", "imageUrl": "g2.png"}, {"name": "C", "imageUrl": ""}]}}})");
}

QStringList names(const std::vector<Promotion>& promotions) {
  QStringList list;
  for (const auto& promotion : promotions) list << QString::fromStdString(promotion.name);
  return list;
}

QStringList texts(const std::vector<std::string>& items) {
  QStringList list;
  for (const auto& item : items) list << QString::fromStdString(item);
  return list;
}

}  // namespace

class TestServiceAppContext : public QObject {
  Q_OBJECT

 private slots:
  void setContextPostsAndClearDoesNot() {
    TestHome home;
    ServiceAppContext holder;
    int events = 0;
    // Declared after the counter its handler refers to, so it is released before the counter goes
    // away.
    ScopedSubscription subscription =
        di<ToolsEventBus>().subscribe<EventAppContextChanged>([&](const EventAppContextChanged&) { ++events; });

    QVERIFY(!holder.context());
    QVERIFY(holder.getPromotions().empty());
    QVERIFY(holder.getGreetingPromoImages().empty());

    holder.setContext(contextWithImages());
    QCOMPARE(events, 1);
    QVERIFY(holder.context());
    // Even an empty context counts as a change and posts; only clear() is silent.
    holder.setContext(AppContext{});
    QCOMPARE(events, 2);
    QVERIFY(holder.getPromotions().empty());  // a context without an order

    holder.clear();
    QVERIFY(!holder.context());
    QCOMPARE(events, 2);
  }

  void failedImagesStayHidden() {
    TestHome home;
    ServiceAppContext holder;
    holder.setContext(contextWithImages());
    QCOMPARE(names(holder.getPromotions()), QStringList({"A", "B", "C"}));

    QVERIFY(holder.addFailedImage("g2.png"));
    // A repeated report returns false and is not stored twice.
    QVERIFY(!holder.addFailedImage("g2.png"));
    QCOMPARE(holder.failedImages().size(), size_t(1));
    // C stays: an empty image URL does not count as a failed image.
    QCOMPARE(names(holder.getPromotions()), QStringList({"A", "C"}));
    QCOMPARE(texts(holder.getGreetingPromoImages()), QStringList({"g1.png", "g3.png"}));

    // A new context does not bring a failed picture back.
    holder.setContext(contextWithImages());
    QCOMPARE(texts(holder.getGreetingPromoImages()), QStringList({"g1.png", "g3.png"}));
  }

  void registeredAtStartUp() {
    TestHome home;
    Registry::instance().reset();  // setupDI registers the support stage itself
    setupDI();
    QVERIFY(Registry::instance().isRegistered<ServiceAppContext>());
    QVERIFY(!di<ServiceAppContext>().context());
  }
};

QTEST_GUILESS_MAIN(TestServiceAppContext)
#include "test_service_app_context.moc"
