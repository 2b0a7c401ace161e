/*
 * Checks what the order view model hands to the screen for a given order JSON: the rows of the
 * line list, the summary amounts, colours, fonts, the loyalty tiles and the price column width.
 * OrderSession fills the registry and builds the design and look. A test attaches a model to it,
 * then publishes an order through the app context, and the model is expected to follow without a
 * further call. Small builders write the order JSON, and describe() turns the rows back into plain
 * strings to compare. The session has to be declared before the model, because the model is given
 * raw pointers into it.
 */
#include "tests/branding/BrandingFixture.h"
#include "tests/common/TestContext.h"
#include "tests/common/TestSupport.h"

#include "app/services/link/ServiceAppContext.h"
#include "branding/design/Design.h"
#include "views/common/ViewServices.h"
#include "views/looks/OrderLook.h"
#include "views/order/OrderViewModel.h"

#include <QSignalSpy>
#include <QtTest>
#include <algorithm>
#include <cmath>

namespace {

// A fresh registry with the branding services, the context holder and the given look, with
// the design and the order look the view model draws with.
class OrderSession {
 public:
  // The order of steps matters: the branding services must be registered before di() can find
  // them, and preset and theme are set before the Design is built. The build config names "basic"
  // whatever the argument; the preset under test is applied on top of it. An empty theme leaves
  // the theme setting untouched.
  explicit OrderSession(const QString& preset = QStringLiteral("basic"), const QString& theme = QString()) {
    registerBranding();
    Registry::instance().registerLazySingleton<ServiceAppContext>([] { return std::make_shared<ServiceAppContext>(); });
    di<ServiceZelborBuildConfig>().setBuildConfig(BuildConfig::fromText(R"({"general_config": {"config": {"preset": "basic"}}})"));
    di<ServiceZelborDesign>().setDesignConfigType(preset);
    if (!theme.isEmpty()) di<ServiceZelborDesign>().setDesignConfigColor(theme);
    services.reset(ViewServices::fromRegistry());
    design = std::make_unique<Design>();
    look = std::make_unique<OrderLook>(*design);
  }

  // Hands over raw pointers while the session keeps ownership. Locals are destroyed in reverse
  // order, so a model declared after the session goes first and never holds dangling pointers.
  void attach(OrderViewModel& model) {
    model.setLook(look.get());
    model.setServices(services.get());
  }

  // The empty order of the test contexts with the fields of `order` (an order object's JSON).
  void setOrder(const QByteArray& order, const QByteArray& rule = "Down") {
    // The given fields are merged over a freshly loaded base, so a test may leave out loyalty,
    // client or discount. Nothing set by an earlier setOrder() call in the same test lingers.
    const TestContext context = TestContext::load("empty_order")
                                    .set("/roundingRule", rule.toStdString())
                                    .merge("/order", Json::parse(order.toStdString()));
    // Publishing the context is the only trigger: the tests read the model straight after this
    // call and never ask it to refresh.
    di<ServiceAppContext>().setContext(AppContext::fromText(context.text()));
  }

  // Members are built in this order and destroyed in reverse. The home therefore exists before the
  // constructor body registers services and goes last, and the look goes before the design it was
  // built from.
  TestHome home;
  std::unique_ptr<ViewServices> services;
  std::unique_ptr<Design> design;
  std::unique_ptr<OrderLook> look;
};

// QColor::fromRgb ignores the alpha byte, so the tables can write 0x606060 and still get an opaque
// colour.
QColor rgb(QRgb value) {
  return QColor::fromRgb(value);
}

// Test texts write the no-break space between digit groups as "_".
QString shown(QString text) {
  return text.replace(QChar(0x00A0), u'_');
}

// One line per row: kind indent top name|quantity|amount+currency.
QStringList describe(const OrderViewModel& model) {
  // An empty quantity or amount leaves its place between the bars empty, as in "product 0 0
  // СУП||250 ₽". The three texts go into one arg() call, so a percent sign followed by a digit in
  // a name is not taken for a placeholder.
  QStringList rows;
  // The const_cast lets the tests pass the model as const; the lines are just read here.
  for (const OrderLine& line : const_cast<OrderViewModel&>(model).lines()->lines())
    for (const OrderRow& row : line.rows)
      rows << shown(QStringLiteral("%1 %2 %3 %4|%5|%6")
                        .arg(OrderRow::kindName(row.kind))
                        .arg(row.indent)
                        .arg(row.top)
                        .arg(row.name, row.quantity, row.amount + row.currency));
  return rows;
}

// Quantity and cost are pasted in as raw JSON number tokens, which lets a test tell "1" from
// "1.0". The name is not escaped, so it must hold no quotes or backslashes. The modifiers argument
// has to be a complete JSON array, brackets included.
QByteArray product(const char* name, const char* quantity, const char* cost, const char* modifiers = "[]") {
  return QByteArray(R"({"name": ")") + name + R"(", "quantity": )" + quantity + R"(, "price": )" + cost +
         R"(, "cost": )" + cost + R"(, "modifiers": )" + modifiers + "}";
}

// Gives a bare object; the caller joins several with commas and adds the brackets that product()
// expects.
QByteArray modifier(const char* name, const char* quantity, const char* cost) {
  return QByteArray(R"({"name": ")") + name + R"(", "quantity": )" + quantity + R"(, "price": )" + cost +
         R"(, "cost": )" + cost + "}";
}

// The extra text lands right after the closing bracket of orderItems, so it must begin with a
// comma. One element of the list may itself hold several comma-separated items, and an empty list
// gives an order without lines.
QByteArray orderOf(const QList<QByteArray>& lines, const QByteArray& extra = QByteArray()) {
  QByteArray json = R"({"number": "17", "orderItems": [)";
  for (qsizetype i = 0; i < lines.size(); ++i) json += (i ? "," : "") + lines[i];
  return json + "]" + extra + "}";
}

}  // namespace

// Qt Test runs the private slots as test functions, and a slot ending in _data supplies the rows
// for its namesake. Each test function builds its own session and model, once per data row.
class TestOrderViewModel : public QObject {
  Q_OBJECT

 private slots:
  // Expected rows use the format of describe(): kind, indent, space above, then name, quantity and
  // amount. Names are expected in upper case.
  void lines_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("simple, quantity 1 shows none")
        << QByteArray(R"({"primary": )" + product("Суп", "1", "250") + "}") << QStringList{"product 0 0 СУП||250 ₽"};
    QTest::newRow("quantity 1.0 is 1") << QByteArray(R"({"primary": )" + product("Суп", "1.0", "250") + "}")
                                       << QStringList{"product 0 0 СУП||250 ₽"};
    // This one table entry carries two order items, so two lines come out. The second starts 12
    // below the first. A fraction is written with two decimals (1.5 gives 1.50), while a whole
    // number has none.
    QTest::newRow("quantity 1.5 and 1000")
        << QByteArray(R"({"primary": )" + product("Чай", "1.5", "1234.5") + R"(}, {"primary": )" +
                      product("Вода", "1000", "1000000") + "}")
        << QStringList{"product 0 0 ЧАЙ|1.50|1_234.50 ₽", "product 0 12 ВОДА|1_000|1_000_000 ₽"};
    // The outer spaces go as well, and a bracket glued to a word is cut without leaving a gap.
    QTest::newRow("bracketed segments leave one space")
        << QByteArray(R"({"primary": )" + product("  Пицца [30 см] Маргарита[тонкое] [x]  ", "2", "980") + "}")
        << QStringList{"product 0 0 ПИЦЦА МАРГАРИТА|2|980 ₽"};
    // The heading comes 10 below the product, the first modifier 15 below the heading and later
    // ones 12 apart. A positive amount gets "+ ", zero and negative amounts get no prefix, and
    // quantity 0 blanks both the quantity and the cost of 30.
    QTest::newRow("modifiers 50 / 0 / -10 / quantity 0, modifier quantity 1 shown")
        << QByteArray(R"({"primary": )" +
                      product("Бургер", "1", "400",
                              "[" + modifier("Сыр", "1", "50") + "," + modifier("Лук", "1", "0") + "," +
                                  modifier("Без соуса", "1", "-10") + "," + modifier("Халапеньо", "0", "30") + "]") +
                      "}")
        << QStringList{"product 0 0 БУРГЕР||400 ₽", "heading 20 10 Добавки||", "modifier 20 15 СЫР|1|+ 50 ₽",
                       "modifier 20 12 ЛУК|1|0 ₽", "modifier 20 12 БЕЗ СОУСА|1|-10 ₽", "modifier 20 12 ХАЛАПЕНЬО||"};
    // A secondary product with an empty name does not turn the line into a compound one, and its
    // cost of 30 does not show in the row. Both groups of modifiers share a single heading.
    QTest::newRow("empty secondary: simple line, line modifiers then the product's")
        << QByteArray(R"({"primary": )" + product("Паста", "1", "300", "[" + modifier("Соус", "1", "0") + "]") +
                      R"(, "secondary": {"name": "", "quantity": 1, "price": 0, "cost": 30, "modifiers": []},)" +
                      R"("modifiers": [)" + modifier("Упаковка", "1", "20") + "]}")
        << QStringList{"product 0 0 ПАСТА||300 ₽", "heading 20 10 Добавки||", "modifier 20 15 УПАКОВКА|1|+ 20 ₽",
                       "modifier 20 12 СОУС|1|0 ₽"};
    // The name row takes the primary product's name and carries neither quantity nor amount. The
    // parts sit one step in, at indent 20, and their modifiers at 40. Пепперони has no modifiers,
    // so it gets no heading.
    QTest::newRow("compound: name row, then both products in full")
        << QByteArray(R"({"primary": )" + product("Пицца [30 см] Маргарита", "1", "500", "[" + modifier("Сыр", "1", "50") + "]") +
                      R"(, "secondary": )" + product("Пепперони", "1", "450") + "}")
        << QStringList{"product 0 0 ПИЦЦА МАРГАРИТА||",   "divider 20 20 ||",
                       "product 20 20 ПИЦЦА МАРГАРИТА||500 ₽", "heading 40 10 Добавки||",
                       "modifier 40 15 СЫР|1|+ 50 ₽",       "divider 20 20 ||",
                       "product 20 20 ПЕППЕРОНИ||450 ₽"};
  }
  void lines() {
    QFETCH(QByteArray, line);
    QFETCH(QStringList, rows);
    OrderSession session;
    OrderViewModel model;
    session.attach(model);
    session.setOrder(orderOf({line}));
    QCOMPARE(describe(model), rows);
  }

  void lineSpacingAndSumOfMergedSecondary() {
    OrderSession session;
    OrderViewModel model;
    session.attach(model);
    // The secondary's cost of 30 can be seen in the sum alone: 300 + 30 + 100 + 100 = 530. Without
    // it the sum would be 500.
    const QByteArray merged = R"({"primary": )" + product("Паста", "1", "300", "[" + modifier("Соус", "1", "0") + "]") +
                              R"(, "secondary": {"name": "", "quantity": 1, "price": 0, "cost": 30, "modifiers": []}})";
    const QByteArray plain = R"({"primary": )" + product("Чай", "1", "100") + "}";
    session.setOrder(orderOf({merged, plain, plain}));
    const auto& lines = model.lines()->lines();
    QCOMPARE(lines.size(), size_t(3));
    // The space below depends on the line's own content and its place: 17 after modifiers, 12
    // after a plain line, and 0 at the end of the list.
    QCOMPARE(lines[0].bottom, 17);  // under a line with modifiers
    QCOMPARE(lines[1].bottom, 12);
    QCOMPARE(lines[2].bottom, 0);  // the last line
    QVERIFY(lines[0].isFirst && !lines[1].isFirst && lines[2].isLast);
    // The empty secondary product draws nothing, but its cost is part of the sum.
    QCOMPARE(shown(model.summary()->sumText), QStringLiteral("530"));
  }

  void totals_data() {
    QTest::addColumn<QByteArray>("order");
    QTest::addColumn<QByteArray>("rule");
    QTest::addColumn<QStringList>("texts");  // sum, discount prefix + text, points, total
    // Two items in one string, costing 1000 + 234.5 = 1234.5.
    const QByteArray sum1234_50 = R"({"primary": )" + product("A", "1", "1000") + R"(}, {"primary": )" +
                                  product("B", "1", "234.5") + "}";
    // 1234.5 - 100 - 10.5 is exactly 1124, so rounding down has nothing to remove here.
    QTest::newRow("sum 1234.50, discount 100, 10.5 points, down")
        << orderOf({sum1234_50}, R"(, "discountAmount": 100, "loyalty": {"orderPointsSpent": 10.5})") << QByteArray("Down")
        << QStringList{"1_234.50", "—100", "10.50", "1_124"};
    // The fraction of one hundredth is enough to lift the total from 100.01 to 101. A missing
    // discount reads "0" without the dash.
    QTest::newRow("up 100.01") << orderOf({R"({"primary": )" + product("A", "1", "100.01") + "}"}) << QByteArray("Up")
                               << QStringList{"100.01", "0", "0", "101"};
    QTest::newRow("none 1234.5") << orderOf({sum1234_50}) << QByteArray("None")
                                 << QStringList{"1_234.50", "0", "0", "1_234.50"};
    // 0.29 has no exact binary form: multiplied by 100 it falls just below 29, so cutting off
    // instead of rounding would show 0.28. Shown points and total must add up: 0.29 + 9.71 = 10.
    QTest::newRow("points 0.29 agree with the total")
        << orderOf({R"({"primary": )" + product("A", "1", "10") + "}"}, R"(, "loyalty": {"orderPointsSpent": 0.29})")
        << QByteArray("None") << QStringList{"10", "0", "0.29", "9.71"};
    // The points are rounded to 10.01 first and then subtracted, giving 89.99. Rounding 100 -
    // 10.005 = 89.995 on its own could show 90, and the two texts would no longer add up to 100.
    QTest::newRow("points 10.005 shown as the total subtracts them")
        << orderOf({R"({"primary": )" + product("A", "1", "100") + "}"}, R"(, "loyalty": {"orderPointsSpent": 10.005})")
        << QByteArray("None") << QStringList{"100", "0", "10.01", "89.99"};
    // 1234.5 - 0.5 is whole, so the total loses its decimals even under the "None" rule.
    QTest::newRow("fractional discount") << orderOf({sum1234_50}, R"(, "discountAmount": 0.5)") << QByteArray("None")
                                         << QStringList{"1_234.50", "—0.50", "0", "1_234"};
  }
  void totals() {
    QFETCH(QByteArray, order);
    QFETCH(QByteArray, rule);
    QFETCH(QStringList, texts);
    OrderSession session;
    OrderViewModel model;
    session.attach(model);
    session.setOrder(order, rule);
    const OrderSummaryViewModel& summary = *model.summary();
    QCOMPARE(shown(summary.sumText), texts[0]);
    // Prefix and text are joined so that the table also checks that the dash is absent at zero.
    QCOMPARE(shown(summary.discountPrefix + summary.discountText), texts[1]);
    QCOMPARE(shown(summary.pointsText), texts[2]);
    QCOMPARE(shown(summary.totalText), texts[3]);
    QCOMPARE(summary.currency, QStringLiteral(" ₽"));
  }

  // The model is attached but no order is ever published. The summary and the line list must still
  // exist and be readable, and the title then carries no order number.
  void noContextShowsZeros() {
    OrderSession session;
    OrderViewModel model;
    session.attach(model);
    const OrderSummaryViewModel& summary = *model.summary();
    QCOMPARE(model.title(), QStringLiteral("ЗАКАЗ"));
    QCOMPARE(model.lines()->rowCount(), 0);
    QVERIFY(!model.tilesVisible());
    QCOMPARE(QStringList({summary.sumText, summary.discountPrefix + summary.discountText, summary.pointsText, summary.totalText}),
             QStringList({"0", "0", "0", "0"}));
  }

  void colours_data() {
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QString>("theme");
    // discount above 0: value, currency; discount 0; modifier amounts above 0 and not
    QTest::addColumn<QList<QColor>>("colours");
    // The presets' own amount colours where they read at least 3:1 on the panel; the panel's
    // text colour where they do not (basic's green discount and light grey zero on white,
    // classic's dark gold discount on black, modern light's yellow and white on coral, modern
    // dark's brown zero modifier on dark red).
    QTest::newRow("basic") << "basic" << "light"
                           << QList<QColor>{rgb(0x101010), rgb(0x000000), rgb(0x101010), rgb(0x606060), rgb(0x606060)};
    // Grey 0x808080 on black has a contrast of about 5.3:1, above the limit of 3:1, so classic
    // keeps it for zero amounts.
    QTest::newRow("classic") << "classic" << "dark"
                             << QList<QColor>{rgb(0xF8F8F8), rgb(0xF8F8F8), rgb(0x808080), rgb(0xF4B500), rgb(0x808080)};
    QTest::newRow("modern light") << "modern" << "light"
                                  << QList<QColor>{rgb(0x202020), rgb(0x202020), rgb(0x401C1C), rgb(0x202020), rgb(0x401C1C)};
    QTest::newRow("modern dark") << "modern" << "dark"
                                 << QList<QColor>{rgb(0xF0F0F0), rgb(0xF0F0F0), rgb(0xF0F0F0), rgb(0xFFEEB1), rgb(0xF0F0F0)};
  }
  void colours() {
    QFETCH(QString, preset);
    QFETCH(QString, theme);
    QFETCH(QList<QColor>, colours);
    OrderSession session(preset, theme);
    OrderViewModel model;
    session.attach(model);
    const QByteArray line = R"({"primary": )" +
                            product("Бургер", "1", "400", "[" + modifier("Сыр", "1", "50") + "," + modifier("Лук", "1", "0") + "]") + "}";
    // The order has a discount but no points, so one model state shows both the non-zero and the
    // zero colours of the summary.
    session.setOrder(orderOf({line}, R"(, "discountAmount": 10)"));
    QCOMPARE(model.summary()->discountColor, colours[0]);
    QCOMPARE(model.summary()->discountCurrencyColor, colours[1]);
    QCOMPARE(model.summary()->pointsColor, colours[2]);
    // Row 0 is the product, row 1 the heading, row 2 the modifier costing 50 and row 3 the free
    // one.
    const auto& rows = model.lines()->lines()[0].rows;
    QCOMPARE(rows[2].amountColor, colours[3]);
    QCOMPARE(rows[3].amountColor, colours[4]);
    QCOMPARE(rows[2].currencyColor, rows[0].amountColor);  // " ₽" of a modifier in the product amount colour
    // The same order without a discount: value and currency must both change to the zero colour,
    // the one the points already have, on a model that showed a discount a moment ago.
    session.setOrder(orderOf({line}));
    QCOMPARE(model.summary()->discountColor, colours[2]);
    QCOMPARE(model.summary()->discountCurrencyColor, colours[2]);
  }

  // The view draws with the fonts the view model and the order look hand over: they are the
  // design's text styles at its font scale, and follow a new scale as the design does.
  void fontsAreTheDesignStyles_data() {
    // The columns hold the styles that differ between presets; those shared by the three presets
    // are written out in the test itself.
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QString>("titleStyle");
    QTest::addColumn<QString>("tileValueStyle");
    QTest::addColumn<QString>("headingStyle");
    QTest::addColumn<QString>("modifierAmountStyle");
    QTest::newRow("basic") << "basic" << "styleName40" << "styleBasic60" << "styleGSmall2" << "styleGSmall2";
    QTest::newRow("classic") << "classic" << "styleName50" << "styleTitle70" << "styleSmall12" << "styleSmall14";
    QTest::newRow("modern") << "modern" << "styleName42" << "styleBasic60" << "styleSmall12" << "styleSmall14";
  }
  void fontsAreTheDesignStyles() {
    QFETCH(QString, preset);
    QFETCH(QString, titleStyle);
    QFETCH(QString, tileValueStyle);
    QFETCH(QString, headingStyle);
    QFETCH(QString, modifierAmountStyle);
    OrderSession session(preset);
    Design& design = *session.design;
    OrderViewModel model;
    session.attach(model);
    const QByteArray line = R"({"primary": )" + product("Бургер", "1", "400", "[" + modifier("Сыр", "1", "50") + "]") + "}";
    session.setOrder(orderOf({line}));
    for (const double scale : {1.0, 1.5}) {
      // The scale is set twice because the model is told it separately, while the look was built
      // from this design and is told nothing. The rows are fetched again after that, in each pass.
      design.setFontScale(scale);
      model.setFontScale(design.fontScale());
      const auto& rows = model.lines()->lines()[0].rows;
      QCOMPARE(rows[0].nameStyle, design.style(QStringLiteral("styleSmall14")));
      QCOMPARE(rows[0].nameLineHeight, design.lineHeights()->of(QStringLiteral("styleSmall14")));
      QCOMPARE(rows[1].nameStyle, design.style(headingStyle));
      QCOMPARE(rows[2].amountStyle, design.style(modifierAmountStyle));
      QCOMPARE(session.look->titleStyle(), design.style(titleStyle));
      // The tiles' style, never drawn larger than 80 % of the total.
      QFont tile = design.style(tileValueStyle);
      const int totalSize = design.style(QStringLiteral("styleBasic60")).pixelSize();
      // The cap follows the current scale, since the total's size is read from the scaled style.
      // If the total were 60 px, the tile value could be at most 48 px.
      tile.setPixelSize(std::min(tile.pixelSize(), int(std::lround(totalSize * 0.8))));
      QCOMPARE(session.look->tileValueStyle(), tile);
      QCOMPARE(session.look->summaryStyle(), design.style(QStringLiteral("styleSmall14")));
      QCOMPARE(session.look->totalLabelStyle(), design.style(QStringLiteral("styleMedium20")));
      QCOMPARE(session.look->totalValueStyle(), design.style(QStringLiteral("styleBasic60")));
    }
    // Leaves the design at scale 1.0 instead of the 1.5 of the last pass.
    design.setFontScale(1.0);
  }

  void tiles_data() {
    QTest::addColumn<QByteArray>("extra");
    QTest::addColumn<bool>("tiles");
    QTest::addColumn<bool>("pointsTile");
    QTest::addColumn<QString>("points");  // prefix + text
    QTest::addColumn<QString>("pointsLabel");
    // Switching loyalty off wins over bonusEarnEnabled: neither tile may show although earning is
    // on.
    QTest::newRow("loyalty off hides both") << QByteArray(R"(, "loyalty": {"loyaltyEnabled": false, "bonusEarnEnabled": true})")
                                            << false << false << "0" << "ВЫ МОГЛИ БЫ НАКОПИТЬ";
    QTest::newRow("anonymous earning 25")
        << QByteArray(R"(, "loyalty": {"loyaltyEnabled": true, "bonusEarnEnabled": true, "orderPointsEarned": 25})") << true
        << true << "+ 25" << "ВЫ МОГЛИ БЫ НАКОПИТЬ";
    // A client in the order changes the label from what the guest could have earned to what will
    // be credited.
    QTest::newRow("client earning 1250") << QByteArray(R"(, "client": {"name": "Анна"}, "loyalty": {"loyaltyEnabled": true,)"
                                                       R"( "bonusEarnEnabled": true, "orderPointsEarned": 1250})")
                                         << true << true << "+ 1_250" << "НАЧИСЛИТСЯ БАЛЛОВ";
    QTest::newRow("no earning: promotions only") << QByteArray(R"(, "loyalty": {"loyaltyEnabled": true, "promotionsApplied": 2})")
                                                 << true << false << "0" << "ВЫ МОГЛИ БЫ НАКОПИТЬ";
  }
  void tiles() {
    QFETCH(QByteArray, extra);
    QFETCH(bool, tiles);
    QFETCH(bool, pointsTile);
    QFETCH(QString, points);
    QFETCH(QString, pointsLabel);
    OrderSession session;
    OrderViewModel model;
    session.attach(model);
    session.setOrder(orderOf({}, extra));
    // The values are read by property name through the meta-object system. An unknown name yields
    // an invalid QVariant, which reads as false or empty, so a renamed property has to be renamed
    // in these strings too.
    QCOMPARE(model.property("tilesVisible").toBool(), tiles);
    QCOMPARE(model.property("pointsTileVisible").toBool(), pointsTile);
    QCOMPARE(shown(model.property("pointsPrefix").toString() + model.property("pointsText").toString()), points);
    QCOMPARE(model.property("pointsLabel").toString(), pointsLabel);
  }

  // Whatever the preset names, the guest can read both tiles, earning or not.
  void tileTextsStandOutFromTheirTiles_data() {
    // The test fetches "preset" and "theme", so this helper has to supply both columns.
    addEveryLookRow();
  }
  void tileTextsStandOutFromTheirTiles() {
    QFETCH(QString, preset);
    QFETCH(QString, theme);
    OrderSession session(preset, theme);
    OrderViewModel model;
    session.attach(model);
    // The first order has no points or promotions to show, the second has 25 points and 2
    // promotions, so both states of the tiles are measured.
    for (const QByteArray& loyalty : {QByteArray(R"(, "loyalty": {"loyaltyEnabled": true, "bonusEarnEnabled": true})"),
                                     QByteArray(R"(, "loyalty": {"loyaltyEnabled": true, "bonusEarnEnabled": true,
                                                   "promotionsApplied": 2, "orderPointsEarned": 25})")}) {
      session.setOrder(orderOf({}, loyalty));
      for (const auto& [text, tile] : {std::pair{"promotionsTextColor", "promotionsTileColor"},
                                       std::pair{"pointsTextColor", "pointsTileColor"}}) {
        const QColor textColour = model.property(text).value<QColor>();
        const QColor tileColour = model.property(tile).value<QColor>();
        QVERIFY2(Design::contrastRatio(textColour, tileColour) >= 3.0,
                 qPrintable(QStringLiteral("%1 %2 on %3").arg(text, textColour.name(), tileColour.name())));
      }
    }
  }

  void growingOrderChangesOnlyWhatChanged() {
    OrderSession session;
    OrderViewModel model;
    session.attach(model);
    const QByteArray soup = R"({"primary": )" + product("Суп", "1", "250") + "}";
    const QByteArray tea = R"({"primary": )" + product("Чай", "1", "100") + "}";
    session.setOrder(orderOf({soup, tea}));
    // The spies are attached after the first order, so filling the empty list is not counted.
    QSignalSpy inserted(model.lines(), &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(model.lines(), &QAbstractItemModel::dataChanged);
    QSignalSpy reset(model.lines(), &QAbstractItemModel::modelReset);
    session.setOrder(orderOf({soup, tea, tea}));
    QCOMPARE(inserted.size(), 1);
    // Argument 1 of rowsInserted is the first new row, here row 2 after soup and tea.
    QCOMPARE(inserted[0][1].toInt(), 2);
    // Tea in row 1 is no longer last, so its space below goes from 0 to 12; soup in row 0 must not
    // be reported. A reset would instead make a view rebuild its delegates.
    QCOMPARE(changed.size(), 1);  // the former last line gains its bottom space
    QCOMPARE(changed[0][0].toModelIndex().row(), 1);
    QCOMPARE(reset.size(), 0);
    // Shrinking from three lines to one must also pass the last-line mark to the line that stays.
    session.setOrder(orderOf({soup}));
    QCOMPARE(model.lines()->rowCount(), 1);
    QVERIFY(model.lines()->lines()[0].isLast);
  }

  void priceColumnAndItsLogLine() {
    OrderSession session;
    OrderViewModel model;
    session.attach(model);
    // With no order yet there is no width to report, and the log says null.
    model.linesLaidOut();
    QCOMPARE(session.home.log->count("Orders fullCreated maxWidth[null]"), 1);

    session.setOrder(orderOf({R"({"primary": )" + product("A", "1", "1") + "}"}));
    const double narrow = model.priceColumnWidth();
    QVERIFY(narrow > 0);
    // Two more calls with the width unchanged add one line between them.
    model.linesLaidOut();
    model.linesLaidOut();
    // QString::arg formats the double here, so the logged width has to be written in the same
    // number format to match.
    QCOMPARE(session.home.log->count(QStringLiteral("Orders fullCreated maxWidth[%1]").arg(narrow)), 1);

    // A modifier amount widens the column for every cell.
    const QByteArray wide = R"({"primary": )" +
                            product("A", "1", "1", "[" + modifier("M", "1", "123456789.5") + "]") + "}";
    session.setOrder(orderOf({wide}));
    QVERIFY(model.priceColumnWidth() > narrow);
    model.linesLaidOut();
    // Matching the bare prefix counts the lines for null, the narrow width and the wide one.
    QCOMPARE(session.home.log->count("Orders fullCreated maxWidth["), 3);
  }
};

// QTEST_MAIN supplies main(). The moc file is included because the Q_OBJECT class is defined in a
// .cpp file.
QTEST_MAIN(TestOrderViewModel)
#include "test_order_view_model.moc"
