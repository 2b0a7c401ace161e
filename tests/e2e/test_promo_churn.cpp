// Promotions that change every 100 ms, against pos-sim: two promotions with pictures, then
// one promotion beside a dish, over and over. Each change turns the bar's first page from a
// promotion card into a dish page and back, so its cards are made and released while their
// titles and pictures are still on their way. The display stays up and keeps drawing, and the
// last context is the one on screen.
#include "tests/common/TestContext.h"
#include "tests/e2e/DisplayProcess.h"
#include "tests/e2e/PosSimProcess.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace std::chrono_literals;

class TestPromoChurn : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;
  PosSimProcess sim_{dir_.filePath(QStringLiteral("state"))};
  DisplayProcess display_{dir_.filePath(QStringLiteral("home"))};
  std::string plugin_;
  std::string images_;

  Json promotion(const char* name, const char* picture) const {
    return Json{{"name", name}, {"tags", Json::array({"акция"})}, {"imageUrl", images_ + picture}};
  }

  Json context(int n) const {
    Json loyalty;
    if (n % 2 == 0) {
      loyalty["promotions"] = Json::array({promotion("Двойные баллы от @GENERAL@1 500 ₽@GENERAL@", "promo-double-points.png"),
                                           promotion("!code!ТОРТ!code! Десерт в подарок", "promo-dessert.png")});
    } else {
      loyalty["promotions"] = Json::array({promotion("Двойные баллы от @GENERAL@1 500 ₽@GENERAL@", "promo-double-points.png")});
      loyalty["recommendations"] = Json::array(
          {Json{{"name", "Блины с творогом"}, {"imageUrl", images_ + "dish-blini.png"}, {"price", 320}, {"weight", 250}, {"weightType", "г"}}});
    }
    return TestContext::load("empty_order")
        .set("/terminalId", plugin_)
        .set("/order/id", "churn-" + std::to_string(n))
        .set("/order/loyalty", loyalty);
  }

 private slots:
  void initTestCase() {
    QByteArray output;
    QVERIFY2(sim_.start({QStringLiteral("--no-script")}, &output), output.constData());
    plugin_ = sim_.stateJson(QStringLiteral("launch-payload.json")).at("connection").at("terminal_id").get<std::string>();
    images_ = sim_.stateJson(QStringLiteral("sim.json")).at("services_url").get<std::string>() + "/images/";
    display_.setEnvironment(QStringLiteral("GUEST_DISPLAY_SNAPSHOT"), dir_.filePath(QStringLiteral("screen.png")));
    // The QML engine collects its garbage at every allocation: work that reaches a released card
    // then meets its torn-down bindings at once, instead of once in minutes.
    display_.setEnvironment(QStringLiteral("QV4_MM_AGGRESSIVE_GC"), QStringLiteral("1"));
    QVERIFY(display_.startPairedWith(sim_));
    QVERIFY2(display_.waitForLog(QStringLiteral("sendSubscribe[ручной] ответ status[3]")), qPrintable(display_.log()));
  }

  void cleanupTestCase() {
    display_.stop();
    sim_.stop();
  }

  void survivesPromotionsThatChangeEvery100Ms() {
    const QString screen = dir_.filePath(QStringLiteral("screen.png"));
    QElapsedTimer churn;
    churn.start();
    QDateTime lastShot;
    qint64 lastShotAt = 0, longestWithoutShot = 0;
    int sent = 0;
    while (churn.elapsed() < 40000) {
      QCOMPARE(sim_.post(QStringLiteral("/control/context"), context(sent)), 200);
      ++sent;
      const QDateTime shot = QFileInfo(screen).lastModified();
      if (shot.isValid() && shot != lastShot) {
        lastShot = shot;
        lastShotAt = churn.elapsed();
      }
      longestWithoutShot = std::max(longestWithoutShot, churn.elapsed() - lastShotAt);
      QVERIFY2(display_.isRunning(), qPrintable(display_.log().right(4000)));
      QTest::qWait(static_cast<int>(std::max<qint64>(0, sent * 100 - churn.elapsed())));
    }
    const QString last = QStringLiteral("orderId[churn-%1]").arg(sent - 1);
    QVERIFY2(display_.waitForLog(last, 1, 60000), qPrintable(display_.log().right(4000)));
    QVERIFY(display_.isRunning());
    // The screen is saved every 2 s; a display that stopped drawing saves nothing more.
    QVERIFY2(longestWithoutShot < 10000, qPrintable(QStringLiteral("no new screen for %1 ms").arg(longestWithoutShot)));
    QVERIFY(!display_.log().contains(QStringLiteral("Unhandled error")));
  }
};

QTEST_GUILESS_MAIN(TestPromoChurn)
#include "test_promo_churn.moc"
