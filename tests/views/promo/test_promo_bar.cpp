// The promotion bar on a manual clock: the page list, the endless pager and its first
// tick, the indicator, a promotion picture that fails; the dish cards' texts and colours;
// the promotion title's fitted size and highlight boxes; a released page that takes no more work.
#include "tests/common/TestContext.h"
#include "tests/branding/BrandingFixture.h"
#include "tests/common/QmlWarnings.h"
#include "tests/common/ViewTestHome.h"

#include "app/events/EventAppContextChanged.h"
#include "app/events/EventDishImageLoaded.h"
#include "app/events/EventFailedImagesChanged.h"
#include "app/services/link/ServiceAppContext.h"
#include "app/services/images/ServiceDishImages.h"
#include "app/services/images/ServiceImageCache.h"
#include "branding/design/Design.h"
#include "views/common/ViewServices.h"
#include "views/widgets/SliderIndicatorViewModel.h"
#include "views/looks/PromoLook.h"
#include "views/home/HomeViewModel.h"
#include "views/promo/PromoBarViewModel.h"
#include "views/promo/PromoNameLayout.h"
#include "views/promo/RecommendationViewModel.h"
#include "views/QmlModule.h"

#include <QFontMetricsF>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

using namespace std::chrono_literals;

namespace {

// Builds the inside of a JSON array, without brackets, with names counted from 1. The extra fields
// are raw JSON that closes each object, and "\/" is JSON's escape for a slash. A count of 0 gives
// an empty string.
QString dishes(int count, const QString& fields = QStringLiteral("\"price\": 100")) {
  QStringList list;
  for (int i = 1; i <= count; ++i)
    list << QString::fromUtf8(R"({"name": "Dish %1", "imageUrl": "https:\/\/img.test/d%1.png", %2})").arg(i).arg(fields);
  return list.join(u',');
}

// The number in the name is what pageList() later reads back to tell which promotion a page shows.
QString promotions(int count) {
  QStringList list;
  for (int i = 1; i <= count; ++i)
    list << QString::fromUtf8(R"({"name": "Promo %1", "tags": ["t"], "imageUrl": "https:\/\/img.test/p%1.png"})").arg(i);
  return list.join(u',');
}

// An open order of no lines whose loyalty block has these dishes and promotions.
void setLoyalty(const QString& recommendations, const QString& promos) {
  // The brackets are added here, so an empty string becomes an empty array.
  const auto list = [](const QString& items) { return Json::parse("[" + items.toStdString() + "]"); };
  // Both lists are replaced on each call, so passing QString() for one of them clears it.
  const TestContext context = TestContext::load("empty_order")
                                  .set("/order/loyalty/recommendations", list(recommendations))
                                  .set("/order/loyalty/promotions", list(promos));
  di<ServiceAppContext>().setContext(AppContext::fromText(context.text()));
}

// "_" for a no-break space.
QString shown(QString text) {
  return text.replace(QChar(0x00A0), u'_');
}

}  // namespace

// Qt Test calls init() and cleanup() around each test function and each data row, so home, clock,
// log and services are rebuilt every time.
class TestPromoBar : public QObject {
  Q_OBJECT

  std::unique_ptr<ViewTestHome> home_;
  std::unique_ptr<ViewServices> services_;

  // The extra text is spliced in behind the preset and must begin with a comma. A test that needs
  // other settings calls this again before it creates its view models.
  void setDesign(const QString& extra = QString()) {
    di<ServiceZelborBuildConfig>().setBuildConfig(BuildConfig::fromText(
        QString::fromUtf8(R"({"general_config": {"config": {"preset": "basic"%1}}})").arg(extra).toUtf8()));
  }

 private slots:
  // Runs once before the first test, unlike init().
  void initTestCase() { QmlModule::registerTypes(); }
  // The home comes first and the design settings follow the branding registration, because they
  // are set through a registered service. ViewServices is taken from the registry last, when the
  // image services are registered too.
  void init() {
    home_ = std::make_unique<ViewTestHome>();
    registerBranding();
    setDesign();
    auto& registry = Registry::instance();
    registry.registerLazySingleton<ServiceDishImages>([] { return std::make_shared<ServiceDishImages>(); });
    const QString folder = home_->path() + QStringLiteral("/images");
    // The folder is captured by value: the factory runs when the service is first asked for, which
    // can be after this function has returned and its local variable is gone.
    registry.registerLazySingleton<ServiceImageCache>([folder] { return std::make_shared<ServiceImageCache>(folder); });
    services_.reset(ViewServices::fromRegistry());
  }
  void cleanup() {
    // Tasks on the global thread pool are waited for before the services and the home are torn
    // down, so none is left running against them. The services go before the home whose registry
    // they were taken from.
    QThreadPool::globalInstance()->waitForDone();
    services_.reset();
    home_.reset();
  }

  // Dishes fill pages of up to four, and each promotion takes a page of its own behind them. With
  // 5 dishes the second page holds dish 4 alone; exactly 4 dishes leave no empty page. Dots need
  // more than one page.
  void pageList_data() {
    QTest::addColumn<int>("dishCount");
    QTest::addColumn<int>("promotionCount");
    QTest::addColumn<QString>("pages");  // "d0-3" a dish page, "p1" a promotion page
    QTest::addColumn<bool>("dots");
    QTest::newRow("5 dishes and 2 promotions") << 5 << 2 << "d0,1,2,3 d4 p0 p1" << true;
    QTest::newRow("a single promotion") << 0 << 1 << "p0" << false;
    QTest::newRow("exactly four dishes") << 4 << 0 << "d0,1,2,3" << false;
    QTest::newRow("nothing") << 0 << 0 << "" << false;
  }
  void pageList() {
    QFETCH(int, dishCount);
    QFETCH(int, promotionCount);
    QFETCH(QString, pages);
    QFETCH(bool, dots);
    setLoyalty(dishes(dishCount), promotions(promotionCount));
    PromoBarViewModel bar;
    bar.setServices(services_.get());
    QStringList described;
    for (int page = 0; page < bar.pageCount(); ++page) {
      if (bar.isPromotionPage(page)) {
        // "Promo 2" gives the part after the space, 2, and minus 1 the zero-based "p1" of the
        // table.
        described << QStringLiteral("p%1").arg(bar.promotionAt(page).name.section(u' ', 1).toInt() - 1);
      } else {
        QStringList indices;
        // A dish page lists positions in the dish list, not the dishes themselves.
        for (const QVariant& index : bar.dishesAt(page)) indices << index.toString();
        described << u'd' + indices.join(u',');
      }
    }
    QCOMPARE(described.join(u' '), pages);
    // The endless pager: page k shows page k mod n.
    if (bar.pageCount() > 0) QCOMPARE(bar.pageAt(10 * bar.pageCount() + 1), bar.pageCount() > 1 ? 1 : 0);
    SliderIndicatorViewModel indicator;
    indicator.setCount(bar.pageCount());
    QCOMPARE(indicator.showDots(), dots);
    QCOMPARE(bar.single(), bar.pageCount() == 1);
    // The promotion itself is told that it stands alone.
    if (promotionCount == 1 && dishCount == 0) QVERIFY(bar.promotionAt(0).isSingle);
  }

  void firstTickJumpsToTheFirstRound() {
    setLoyalty(dishes(5), promotions(2));
    PromoBarViewModel bar;
    bar.setServices(services_.get());
    PagerPlayer pager(bar, bar.startPage());
    // Four pages start at 40, ten rounds in, which leaves room to swipe backwards. 40 mod 4 = 0,
    // so the first page is shown.
    QCOMPARE(bar.startPage(), 40);
    QCOMPARE(bar.currentIndex(), 0);
    bar.setActive(true);
    // Stopping one millisecond short and then adding it pins the period to exactly 6 seconds.
    home_->clock->advance(5999ms);
    QVERIFY(pager.moves.isEmpty());
    home_->clock->advance(1ms);
    // Each move is a page and a flag, false for an immediate jump and true for a turn. The pager
    // goes from 40 to 0, which shows the same page, and then turns to 1.
    QCOMPARE(pager.moves, (QList<QPair<int, bool>>{{0, false}, {1, true}}));
    QCOMPARE(bar.currentIndex(), 1);
    // Four more periods lead to page 5, one past n = 4, and 5 mod 4 = 1 is the index shown.
    home_->clock->advance(6s * 4);
    QCOMPARE(pager.moves.mid(2), (QList<QPair<int, bool>>{{2, true}, {3, true}, {4, true}, {5, true}}));
    QCOMPARE(bar.currentIndex(), 1);
    // Past page n the pager goes back to the first round at once.
    home_->clock->advance(6s);
    // From page 5 the jump goes to 5 mod 4 = 1, the same picture, and the turn to 2 follows in the
    // same tick.
    QCOMPARE(pager.moves.mid(6), (QList<QPair<int, bool>>{{1, false}, {2, true}}));

    // A new context keeps the pager and the timer going.
    setLoyalty(dishes(1), promotions(1));
    home_->clock->advance(6s);
    // Now there are two pages and the pager stands at 2, which is not past n, so it turns on to 3
    // without a jump.
    QCOMPARE(pager.moves.last(), (QPair<int, bool>{3, true}));
    bar.setActive(false);
    // Deactivating must leave no timer behind on the clock.
    QCOMPARE(home_->clock->activeTimers(), 0);
  }

  void sevenPagesShowABadge() {
    setLoyalty(QString(), promotions(7));
    PromoBarViewModel bar;
    bar.setServices(services_.get());
    PagerPlayer pager(bar, bar.startPage());
    SliderIndicatorViewModel indicator;
    indicator.setCount(bar.pageCount());
    indicator.setCurrentIndex(bar.currentIndex());
    // The badge counts from 1, so index 0 of seven pages reads "1 / 7".
    QCOMPARE(indicator.badgeText(), QStringLiteral("1 / 7"));
  }

  // A drag turns one page towards it (or settles back when short), and the next
  // auto-advance comes a whole period after the drag.
  void swipeTurnsOnePage() {
    setLoyalty(QString(), promotions(3));
    PromoBarViewModel bar;
    bar.setServices(services_.get());
    PagerPlayer pager(bar, bar.startPage());
    bar.setActive(true);
    // Half a period has passed when the drag begins. The 10 seconds that follow would hold at
    // least one tick if the drag did not stop the timer.
    home_->clock->advance(3s);
    bar.beginSwipe();
    home_->clock->advance(10s);
    QVERIFY(pager.moves.isEmpty());
    // The arguments are the page the drag began on and the position where it was let go. A move of
    // 0.3 is enough for a turn, while the 0.1 below settles back on page 31.
    bar.endSwipe(30, 30.3);
    QCOMPARE(pager.moves.last(), (QPair<int, bool>{31, true}));
    QCOMPARE(bar.currentIndex(), 1);
    bar.endSwipe(31, 31.1);
    QCOMPARE(pager.moves.last(), (QPair<int, bool>{31, true}));
    // The drag went back by 1.8 pages, yet the pager turns by just one, to 30.
    bar.endSwipe(31, 29.2);
    QCOMPARE(pager.moves.last(), (QPair<int, bool>{30, true}));
    const qsizetype moves = pager.moves.size();
    // The period is counted anew from the end of the last swipe.
    home_->clock->advance(5999ms);
    QCOMPARE(pager.moves.size(), moves);
    home_->clock->advance(1ms);
    // Page 30 is beyond the first round of three, so the pager goes to 30 mod 3 = 0 and turns to
    // 1.
    QCOMPARE(pager.moves.last(), (QPair<int, bool>{1, true}));
  }

  // Fewer pages under the same pager position: the indicator names the page now shown.
  void pageCountChangeMovesTheIndicator() {
    setLoyalty(QString(), promotions(7));
    PromoBarViewModel bar;
    bar.setServices(services_.get());
    // Seven pages start at 70, so the pager stands at 76, and 76 mod 7 = 6.
    PagerPlayer pager(bar, bar.startPage() + 6);
    QCOMPARE(bar.currentIndex(), 6);
    setLoyalty(QString(), promotions(6));
    // With six pages the pager still stands at 76, and 76 mod 6 = 4. The index is worked out again
    // from the pager position, not cut down to the last page.
    QCOMPARE(bar.currentIndex(), bar.pageAt(76));
    SliderIndicatorViewModel indicator;
    indicator.setCount(6);
    indicator.setCurrentIndex(6);  // the old index, for the moment before it follows
    // An index beyond the count is held at the last page; otherwise the badge would read "7 / 6".
    QCOMPARE(indicator.badgeText(), QStringLiteral("6 / 6"));
  }

  void onePageStandsStill() {
    setLoyalty(QString(), promotions(1));
    PromoBarViewModel bar;
    bar.setServices(services_.get());
    PagerPlayer pager(bar, bar.startPage());
    bar.setActive(true);
    // Sixty seconds cover ten periods, and none of them may move a lone page.
    home_->clock->advance(60s);
    QVERIFY(pager.moves.isEmpty());
    QVERIFY(bar.single());
  }

  void failedPromotionPictureLeavesTheBarWithoutAContextEvent() {
    setLoyalty(QString(), promotions(1));
    HomeViewModel home;
    home.setServices(home_->services());
    PromoBarViewModel bar;
    bar.setServices(services_.get());
    QVERIFY(home.showPromoBar());
    int contextEvents = 0;
    // The subscription starts after the context was set, so the counter sees just what the failed
    // picture causes.
    ScopedSubscription counting(di<ToolsEventBus>().subscribe<EventAppContextChanged>([&](const EventAppContextChanged&) { ++contextEvents; }));

    const QString url = QStringLiteral("https://img.test/p1.png");
    // The same picture is reported twice, but it must be listed once among the failed images. The
    // line break in the first message must not reach the log as it is, or one entry would spread
    // over two lines.
    bar.promotionImageFailed(url, QStringLiteral("HTTP 404\nnext"));
    bar.promotionImageFailed(url, QStringLiteral("HTTP 404"));
    QVERIFY(home_->log->contains(QStringLiteral("Failed show https://img.test/p1.png")));
    QVERIFY(home_->log->contains(QStringLiteral("errorWidget https://img.test/p1.png")));
    QVERIFY(!home_->log->contains(QStringLiteral("404\nnext")));
    QCOMPARE(di<ServiceAppContext>().failedImages(), std::vector<std::string>{url.toStdString()});

    // The bar drops the page later, from the event loop, hence the waiting comparison. Its last
    // page goes, and the home view hides the bar.
    QTRY_COMPARE(bar.pageCount(), 0);
    QVERIFY(!home.showPromoBar());
    QCOMPARE(contextEvents, 0);
  }

  void manyPromotionsMakeALightPageList() {
    setLoyalty(dishes(3), promotions(500));
    PromoBarViewModel bar;
    bar.setServices(services_.get());
    QCOMPARE(bar.pageCount(), 501);
    // The three dishes share page 0, so promotion 500 is on page 500. The lookup takes a pager
    // position and wraps it: the start page is a multiple of 501.
    QCOMPARE(bar.promotionAt(bar.startPage() + 500).name, QStringLiteral("Promo 500"));
  }

  void cardTexts_data() {
    QTest::addColumn<QString>("fields");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("price");
    // In the shown name the spaces between digit groups and before the rouble sign are no-break
    // ones, while the space after "СЕТ" stays ordinary and may wrap.
    QTest::newRow("grams and a grouped price")
        << R"("name": "Сет 1 200 ₽", "price": 1200, "weight": 250, "weightType": "г")" << "СЕТ 1_200_₽" << "250_г" << "1_200";
    // A weight of 0 is left out but the unit stays, with its no-break space in front. The price
    // comes as a JSON string and is still formatted as a number.
    QTest::newRow("no weight, a unit") << R"("name": "Морс", "price": "180.5", "weight": 0, "weightType": "л")" << "МОРС"
                                       << "_л" << "180.50";
    QTest::newRow("fractional weight") << R"("name": "x", "price": 99, "weight": "0.5", "weightType": "л")" << "X" << "0.50_л"
                                       << "99";
    // Without a unit there is no trailing space either.
    QTest::newRow("weight without unit") << R"("name": "x", "price": 0, "weight": 300)" << "X" << "300" << "0";
  }
  void cardTexts() {
    QFETCH(QString, fields);
    QFETCH(QString, name);
    QFETCH(QString, size);
    QFETCH(QString, price);
    setLoyalty(QStringLiteral("{%1}").arg(fields), QString());
    PromoBarViewModel bar;
    bar.setServices(services_.get());
    RecommendationViewModel card;
    card.setServices(services_.get());
    card.setBar(&bar);
    card.setDishIndex(0);
    QCOMPARE(shown(card.name()), name);
    QCOMPARE(shown(card.sizeText()), size);
    QCOMPARE(shown(card.priceText()), price);
    QCOMPARE(shown(card.currencyText()), QStringLiteral("_₽"));
    QVERIFY(card.imageFailed());  // no picture: the placeholder from the start
  }

  void cardTakesItsPictureColourWhenAnnounced() {
    setDesign(QString::fromUtf8(R"(, "background_dish": "color_left", "product_list_price_text_color": "\u0023123456")"));
    // One solid colour gives the same answer wherever the picture is sampled, and PNG is lossless,
    // so the test can compare the colour exactly.
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(QColor(0x33, 0x66, 0x99));
    const QString file = home_->path() + QStringLiteral("/dish.png");
    QVERIFY(image.save(file));
    // The first dish names the local file just written, with the same string that is passed to
    // getImageFile() below; the second names another picture.
    setLoyalty(QString::fromUtf8(R"({"name": "a", "imageUrl": "%1"}, {"name": "b", "imageUrl": "https:\/\/img.test/b.png"})").arg(file),
               QString());
    PromoBarViewModel bar;
    bar.setServices(services_.get());
    // The second card shows that a loaded picture colours just the card whose dish uses it.
    RecommendationViewModel card, other;
    card.setServices(services_.get());
    card.setBar(&bar);
    card.setDishIndex(0);
    other.setServices(services_.get());
    other.setBar(&bar);
    other.setDishIndex(1);
    QVERIFY(!card.hasBackground());

    // The test asks for the picture itself, and the card hears of it later through the event loop.
    // That is why the next check waits.
    auto future = di<ServiceDishImages>().getImageFile(file);
    QTRY_VERIFY(card.hasBackground());
    QCOMPARE(card.background(), QColor(0x33, 0x66, 0x99));
    QVERIFY(!other.hasBackground());
  }

  void dishNamesShareOneSize() {
    setLoyalty(QString::fromUtf8(R"({"name": "Короткое"}, {"name": "Очень длинное название блюда, которое не помещается в две строки"})"),
               QString());
    PromoBarViewModel bar;
    bar.setServices(services_.get());
    RecommendationViewModel shortName, longName;
    // Both cards get the same box and font, so the length of the name alone decides the size that
    // fits.
    for (auto* card : {&shortName, &longName}) {
      card->setServices(services_.get());
      card->setBar(&bar);
      card->setNameWidth(120);
      card->setNameHeight(60);
    }
    QFont font;
    font.setPixelSize(30);
    shortName.setNameFont(font);
    longName.setNameFont(font);
    shortName.setDishIndex(0);
    longName.setDishIndex(1);
    QVERIFY(longName.nameFitSize() < shortName.nameFitSize());
    // Each card works out its own fitting size, and both then draw with the smaller one. The short
    // name therefore follows the long one.
    QCOMPARE(shortName.namePixelSize(), longName.nameFitSize());
    QCOMPARE(longName.namePixelSize(), longName.nameFitSize());
    QVERIFY(longName.nameFitSize() >= RecommendationViewModel::nameMinSize);
  }

  // A page that its repeater releases lives on until its deferred deletion, its bindings torn
  // down as the engine collects them: a title laid out later or a card refreshed there would
  // write through a dead context. Work that comes from outside waits for a window; a page
  // made afresh still gets it.
  void releasedPageTakesNoMoreWork() {
    setLoyalty(QString::fromUtf8(R"({"name": "Dish 1"})"), QString());
    QQmlEngine engine;
    // Set before the component is created, so that a QML warning raised by a released page's
    // bindings fails the test.
    failOnQmlWarnings(engine);
    QmlModule::setUpEngine(engine);
    QQmlComponent component(&engine);
    // The bar stands outside the Repeater and outlives the page, so it can still send changes to a
    // released card. Turning "shown" off empties the Repeater's model, and turning it on again
    // creates a new page.
    component.setData(R"(
      import QtQuick
      import GuestDisplay
      Item {
        id: root
        property bool shown: true
        property string title: "Скидка @GENERAL@20%@GENERAL@"
        PromoBarViewModel { id: promoBar; services: ViewServices }
        Repeater {
          model: root.shown ? 1 : 0
          delegate: Item {
            objectName: "page"
            WidgetPromoName { width: 400; height: 200; name: root.title }
            WidgetRecommendation { y: 200; width: 176; height: 225; bar: promoBar; dishIndex: 0; isSingle: false }
          }
        }
      })", QUrl(QStringLiteral("qrc:/tests/ReleasedPage.qml")));
    std::unique_ptr<QQuickItem> root(qobject_cast<QQuickItem*>(component.create()));
    QVERIFY2(root, qPrintable(component.errorString()));
    QQuickWindow window;
    // This sets the visual parent and not the QObject owner: the root stays with its unique_ptr,
    // while the page now has the window its work waits for.
    root->setParentItem(window.contentItem());
    // QPointer becomes null once the object is deleted, so the struct never holds a dangling
    // pointer.
    struct Shown {
      QPointer<PromoNameLayout> title;
      QPointer<RecommendationViewModel> card;
    };
    // Looks for the page among the visual children by object name and gives null pointers when
    // there is none.
    const auto page = [&root] {
      for (QQuickItem* child : root->childItems())
        if (child->objectName() == u"page") return Shown{child->findChild<PromoNameLayout*>(), child->findChild<RecommendationViewModel*>()};
      return Shown{};
    };
    Shown first = page();
    QVERIFY(first.title && first.card);
    // The title is laid out after creation, so its pieces are waited for, whereas the card's name
    // is there at once.
    QTRY_VERIFY(!first.title->pieces().isEmpty());
    QCOMPARE(first.card->name(), QStringLiteral("DISH 1"));

    int laidOut = 0, refreshed = 0;
    connect(first.title, &PromoNameLayout::laidOut, first.title, [&laidOut] { ++laidOut; });
    connect(first.card, &RecommendationViewModel::changed, first.card, [&refreshed] { ++refreshed; });
    // A new title is laid out later; the page goes before that, then a new dish list comes.
    root->setProperty("title", QStringLiteral("Другое"));
    root->setProperty("shown", false);
    setLoyalty(QString::fromUtf8(R"({"name": "Dish 2"})"), QString());
    // Running the event loop gives queued work the chance to arrive, so zero counts mean that it
    // was dropped and not just late.
    QTest::qWait(20);
    QCOMPARE(laidOut, 0);
    QCOMPARE(refreshed, 0);

    root->setProperty("shown", true);
    // The new page must show both changes made while no page was up: the new title and the new
    // dish.
    const Shown second = page();
    QVERIFY(second.title && second.card);
    QTRY_COMPARE(second.title->plainText(), QStringLiteral("ДРУГОЕ"));
    QCOMPARE(second.card->name(), QStringLiteral("DISH 2"));
  }

  void titleFitsAndHighlightsItsColourRun() {
    Design design;
    PromoLook look(design);
    PromoNameLayout layout;
    layout.setLook(&look);
    QFont font;
    font.setPixelSize(60);
    layout.setBaseFont(font);
    layout.setBaseLineHeight(60);
    layout.setMaxLines(3);
    layout.setAvailableWidth(400);
    layout.setAvailableHeight(300);
    layout.setName(QStringLiteral("Скидка @GENERAL@20%@GENERAL@ на всё !hide!до 1 мая!hide!"));
    // The test lays the title out by direct call once name, font, line limit and available space
    // are set, as there is no window or event loop here to do it.
    layout.relayout();

    QStringList texts;
    QVariantMap run;
    for (const QVariant& piece : layout.pieces()) {
      texts << piece.toMap()[QStringLiteral("text")].toString();
      // Keeps the coloured piece to compare its place with the box. The text between the @GENERAL@
      // marks has to come out as one piece for this to match.
      if (texts.last() == u"20%") run = piece.toMap();
    }
    // The marks are gone, and the part between the !hide! marks is dropped with its text.
    QCOMPARE(texts.join(u' ').simplified(), QStringLiteral("Скидка 20% на всё"));
    QCOMPARE(layout.boxes().size(), 1);
    const QVariantMap box = layout.boxes().first().toMap();
    QCOMPARE(box[QStringLiteral("color")].value<QColor>(), QColor::fromRgb(0xFF1E1E));
    // The box begins 6 px to the left of the text it highlights.
    QCOMPARE(box[QStringLiteral("x")].toDouble(), run[QStringLiteral("x")].toDouble() - 6);
    // The size may shrink from the base of 60 px to half of it, 30 px, but no further.
    QVERIFY(layout.pixelSize() <= 60 && layout.pixelSize() >= 30);
    QVERIFY(layout.contentHeight() <= 300);

    // The box hugs the glyphs of the font drawn (no brand font here): it covers the run's
    // text from its ascent to its descent, not a band shifted below it.
    const QFontMetricsF metrics(layout.font());
    QVERIFY(box[QStringLiteral("y")].toDouble() <= run[QStringLiteral("y")].toDouble() + 0.5);
    QVERIFY(box[QStringLiteral("y")].toDouble() + box[QStringLiteral("h")].toDouble() >=
            run[QStringLiteral("y")].toDouble() + metrics.ascent() + metrics.descent() - 0.5);

    // A name that cannot fit takes half the base size and keeps to the line limit.
    layout.setName(QString(2000, u'щ'));
    layout.relayout();
    QCOMPARE(layout.pixelSize(), 30);
    // The line height shrinks along with the font, from 60 to 30, so three lines take 90 px.
    QCOMPARE(layout.contentHeight(), 3 * 30.0);
  }
};

QTEST_MAIN(TestPromoBar)
#include "test_promo_bar.moc"
