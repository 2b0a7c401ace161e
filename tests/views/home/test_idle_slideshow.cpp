// The idle slideshow on a manual clock: auto-advance, the jump past page n, the shown
// index and the indicator, and a picture that fails.
#include "tests/common/ViewTestHome.h"

#include "app/events/EventAppContextChanged.h"
#include "app/services/link/ServiceAppContext.h"
#include "support/app/Registry.h"
#include "views/widgets/SliderIndicatorViewModel.h"
#include "views/home/HomeViewModel.h"
#include "views/home/IdleViewModel.h"

#include <QtTest>

using namespace std::chrono_literals;

namespace {

// Names the pictures g1 to gN, counting from one, while pages count from zero: page p shows
// picture (p mod N) + 1. Each call replaces the whole context, so a second call also changes the
// count under a running model.
void setGreeting(int images) {
  QStringList urls;
  for (int i = 1; i <= images; ++i) urls.append(QStringLiteral("\"https://img.test/g%1.png\"").arg(i));
  const QString text = QStringLiteral(R"({"greetingPromoImages": [%1]})").arg(urls.join(u','));
  di<ServiceAppContext>().setContext(AppContext::fromText(text.toStdString()));
}

}  // namespace

// Time passes only through home_->clock, so the slide interval can be tested to the millisecond
// without waiting. PagerPlayer stands in for the view: it carries out the model's page changes and
// records each as page and whether it was animated.
class TestIdleSlideshow : public QObject {
  Q_OBJECT

  std::unique_ptr<ViewTestHome> home_;

 private slots:
  void init() {
    home_ = std::make_unique<ViewTestHome>();
  }
  void cleanup() {
    home_.reset();
  }

  void oneImageStillAdvances() {
    setGreeting(1);
    IdleViewModel model;
    model.setServices(home_->services());
    PagerPlayer pager(model);
    SliderIndicatorViewModel indicator;
    indicator.setCount(model.count());
    // With a single picture there is no position to tell, so both forms of the indicator stay
    // hidden.
    QVERIFY(!indicator.showDots() && !indicator.showBadge());

    model.setActive(true);
    // One millisecond short of the six-second interval nothing may move, and the next millisecond
    // brings the first slide.
    home_->clock->advance(5999ms);
    QVERIFY(pager.moves.isEmpty());
    home_->clock->advance(1ms);
    QCOMPARE(pager.moves, (QList<QPair<int, bool>>{{1, true}}));
    // Two more ticks: the first slides to page 2, the second finds it past the end and makes two
    // moves at once.
    home_->clock->advance(12s);
    // Page 2 is past n = 1: back to page 0 at once, then the slide to page 1.
    QCOMPARE(pager.moves, (QList<QPair<int, bool>>{{1, true}, {2, true}, {0, false}, {1, true}}));
    // The pager stands on page 1, but 1 mod 1 is 0, so the index still names the only picture.
    QCOMPARE(model.currentIndex(), 0);
    QCOMPARE(model.sourceAt(5), model.sourceAt(0));
  }

  void sevenImagesBadgeAndPageEightJump() {
    setGreeting(7);
    IdleViewModel model;
    model.setServices(home_->services());
    PagerPlayer pager(model);
    SliderIndicatorViewModel indicator;
    // The model and the indicator don't know each other, so the test makes the link that carries
    // the index across.
    QObject::connect(&model, &IdleViewModel::currentIndexChanged, &indicator,
                     [&] { indicator.setCurrentIndex(model.currentIndex()); });
    indicator.setCount(model.count());
    QVERIFY(indicator.showBadge());
    QCOMPARE(indicator.badgeText(), QStringLiteral("1 / 7"));

    model.setActive(true);
    home_->clock->advance(6s);
    QCOMPARE(indicator.badgeText(), QStringLiteral("2 / 7"));

    // Page 8 is the second picture again, as 8 mod 7 = 1, and the badge reads 2 / 7 just as it did
    // on page 1.
    home_->clock->advance(6s * 7);  // pages 2..8
    QCOMPARE(model.page(), 8);
    QCOMPARE(indicator.badgeText(), QStringLiteral("2 / 7"));
    pager.moves.clear();
    home_->clock->advance(6s);
    // From page 8 the pager first jumps to page 1 without animation. Both show g2, so the jump
    // can't be seen, and then it slides on to page 2.
    QCOMPARE(pager.moves, (QList<QPair<int, bool>>{{1, false}, {2, true}}));
    QCOMPARE(indicator.badgeText(), QStringLiteral("3 / 7"));
    QCOMPARE(model.urlAt(8), QStringLiteral("https://img.test/g2.png"));
  }

  void indexRule_data() {
    // The position is a page number with a fraction, as it is in the middle of a slide. The index
    // is the nearest page, taken modulo the number of pictures.
    QTest::addColumn<double>("position");
    QTest::addColumn<int>("index");
    QTest::newRow("settled") << 3.0 << 3;
    // Exactly half still belongs to the page being left. The next row, at 3.51, is already the
    // next picture.
    QTest::newRow("just under half") << 3.5 << 3;
    QTest::newRow("over half") << 3.51 << 4;
    // 6.7 is nearest to page 7, and 7 mod 7 is 0.
    QTest::newRow("wraps") << 6.7 << 0;
    // Positions may run far past the pictures: 20 mod 7 = 6, the last of seven.
    QTest::newRow("far page") << 20.0 << 6;
  }
  void indexRule() {
    QFETCH(double, position);
    QFETCH(int, index);
    setGreeting(7);
    IdleViewModel model;
    model.setServices(home_->services());
    model.setPosition(position);
    QCOMPARE(model.currentIndex(), index);
  }

  // Each appearance starts at the first picture, wherever the last one stopped.
  void restartsAtTheFirstPicture() {
    setGreeting(3);
    IdleViewModel model;
    model.setServices(home_->services());
    PagerPlayer pager(model);
    model.setActive(true);
    home_->clock->advance(12s);
    QCOMPARE(model.currentIndex(), 2);
    // Hiding and showing again must send the pager back to page 0 without animation, or the guest
    // would see the pictures run backwards.
    model.setActive(false);
    model.setActive(true);
    QCOMPARE(pager.moves.last(), (QPair<int, bool>{0, false}));
    QCOMPARE(model.currentIndex(), 0);
    // The interval starts afresh too: a full six seconds pass before page 1.
    home_->clock->advance(6s);
    QCOMPARE(pager.moves.last(), (QPair<int, bool>{1, true}));
  }

  // Fewer pictures under the same position: the indicator follows the picture shown.
  void pictureCountChangeMovesTheIndex() {
    setGreeting(7);
    IdleViewModel model;
    model.setServices(home_->services());
    model.setPosition(6);
    QCOMPARE(model.currentIndex(), 6);
    // The position stays at 6 and no page change is made. The new count alone turns 6 mod 7 = 6
    // into 6 mod 4 = 2.
    setGreeting(4);
    QCOMPARE(model.currentIndex(), 2);
  }

  void noTicksWhileHidden() {
    setGreeting(3);
    IdleViewModel model;
    model.setServices(home_->services());
    PagerPlayer pager(model);
    model.setActive(true);
    model.setActive(false);
    // Long enough for ten slides. Having no active timer shows that the ticking has stopped and is
    // not merely ignored.
    home_->clock->advance(60s);
    QVERIFY(pager.moves.isEmpty());
    QCOMPARE(home_->clock->activeTimers(), 0);
  }

  void failingImageListedOnceAndHomeFallsBack() {
    // Just one picture, so that its failure leaves the slideshow empty and the home screen has to
    // leave the idle state.
    setGreeting(1);
    HomeViewModel home;
    home.setServices(home_->services());
    QVERIFY(home.idle());
    IdleViewModel model;
    model.setServices(home_->services());
    // The model must be active here, because a failure reported while it is hidden is logged but
    // not put on the list.
    model.setActive(true);
    const QString url = QStringLiteral("https://img.test/g1.png");
    int contextEvents = 0;
    // Subscribed after setGreeting(), so the event for that context is not counted and the
    // expected number is zero.
    ScopedSubscription counting(
        di<ToolsEventBus>().subscribe<EventAppContextChanged>([&](const EventAppContextChanged&) { ++contextEvents; }));

    model.imageFailed(url, QStringLiteral("HTTP 404"));
    model.imageFailed(url, QStringLiteral("HTTP 404"));
    // Each failure is logged, so there are two lines, but the address is listed as failed only
    // once.
    QCOMPARE(home_->log->count(QStringLiteral("Failed show https://img.test/g1.png")), 2);
    QCOMPARE(di<ServiceAppContext>().failedImages(), std::vector<std::string>{url.toStdString()});

    // The rebuild comes on the next turn of the event loop.
    QTRY_VERIFY(!home.idle());
    QCOMPARE(model.count(), 0);
    // The context itself did not change: no context event (the alerts read it as "the link is back").
    QCOMPARE(contextEvents, 0);
    home_->clock->advance(12s);  // the tick finds nothing to show and does nothing
  }

  void failureWhileHiddenIsOnlyLogged() {
    setGreeting(2);
    IdleViewModel model;
    model.setServices(home_->services());
    // setActive() was never called. A failure at this point must not rule the picture out for a
    // later slideshow.
    model.imageFailed(QStringLiteral("https://img.test/g1.png"), QStringLiteral("timeout"));
    QVERIFY(home_->log->contains(QStringLiteral("Failed show")));
    QVERIFY(di<ServiceAppContext>().failedImages().empty());
  }
};

QTEST_MAIN(TestIdleSlideshow)
#include "test_idle_slideshow.moc"
