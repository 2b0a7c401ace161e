// Promotion name markup: runs out of markup in, the spans, and the dish-name price rule
// (the highlight colours are the promotion look's).
#include "tests/branding/BrandingFixture.h"
#include "tests/common/TestSupport.h"

#include "app/models/context/Promotion.h"
#include "branding/tools/ToolsRichText.h"

#include <QtTest>

namespace {

// Runs written as "type:text|type:text"; a line break shows as "⏎".
QString describe(const std::vector<TextItem>& items) {
  QStringList parts;
  for (const TextItem& item : items) {
    // Works on a copy, because replace() changes the string in place and the runs are const.
    QString text = item.text;
    parts << textItemTypeName(item.type) + u':' + text.replace(u'\n', QStringLiteral("⏎"));
  }
  return parts.join(u'|');
}

// Goes through Promotion, which stores the name as UTF-8, so the conversion from and to QString is
// covered as well. A maxLines of 0 means no limit.
std::vector<TextItem> runsOf(const QString& name, int maxLines = 0) {
  Promotion promotion;
  promotion.name = name.toStdString();
  return promotion.getNameTextItems(maxLines);
}

}  // namespace

class TestRichText : public QObject {
  Q_OBJECT

  std::unique_ptr<TestHome> home_;

 private slots:
  void init() {
    home_ = std::make_unique<TestHome>();
    registerBranding();
    // The basic preset is applied before every test, so no result depends on a design left by
    // another one.
    di<ServiceZelborBuildConfig>().setBuildConfig(BuildConfig::fromText(R"({"general_config": {"config": {"preset": "basic"}}})"));
  }
  void cleanup() { home_.reset(); }

  // The rows also fix the order of the steps: hidden parts are removed, the lines are cut to the
  // limit, promo codes split the text, and colour tags are resolved last within each remaining
  // piece.
  void nameRuns_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("maxLines");
    QTest::addColumn<QString>("runs");

    QTest::newRow("colour run in the middle") << "A @GENERAL@20%@GENERAL@ B" << 0 << "text:A |general:20%|text: B";
    QTest::newRow("tags in any letter case") << "@general@x@GENERAL@" << 0 << "general:x";
    // Nothing follows the tag, so there is no text to colour and it stays as typed. In the next
    // row the unpaired tag has text after it and colours that text to the end.
    QTest::newRow("a lone tag stays literal") << "@GREEN@" << 0 << "text:@GREEN@";
    QTest::newRow("a tag without partner colours the rest") << "a @GREEN@b" << 0 << "text:a |green:b";
    // A name that begins with a promo code gets a line break after it; the blank that followed the
    // code is kept in front of the break.
    QTest::newRow("leading promo code on its own line")
        << "!code!SALE!code! Menu" << 0 << "promocode:SALE|text: ⏎Menu";
    QTest::newRow("promo code tag after the start is matched in lower case only")
        << "  !CODE!x!CODE! y" << 0 << "promocode:x|text: y";
    QTest::newRow("empty promo code removed") << "Take !code!!code!this" << 0 << "text:Take this";
    QTest::newRow("slash-n lines cut to the limit") << "L1/nL2/nL3" << 2 << "text:L1⏎L2";
    // These are two characters, a backslash and an "n", and not a real line break as in the next
    // row.
    QTest::newRow("backslash-n is a line break") << "L1\\nL2" << 0 << "text:L1⏎L2";
    QTest::newRow("no limit keeps every line") << "L1\nL2\nL3" << 0 << "text:L1⏎L2⏎L3";
    // Each opening tag pairs with the nearest closing one, so the "y" between two pairs survives.
    // The blanks on both sides of a removed part stay, which gives the double spaces.
    QTest::newRow("each hidden pair goes on its own") << "x !hide!a!hide! y !hide!b!hide! z" << 0 << "text:x  y  z";
    QTest::newRow("hidden part across lines") << "a!hide!b\nc!hide!d" << 0 << "text:ad";
    QTest::newRow("an unpaired hide stays") << "a !hide!b" << 0 << "text:a !hide!b";
    // The hidden part contains a line break of its own. Cutting to two lines first would spend the
    // limit on hidden text and lose L2.
    QTest::newRow("hidden lines go before the line limit")
        << "Акция!hide!служебно/nстрока!hide!/nL2/nL3" << 2 << "text:Акция⏎L2";
    // The code splits the text before colours are looked at, which separates the two colour tags.
    // The first colours its piece to the end, and the last has nothing after it and stays literal.
    QTest::newRow("colour tags inside a promo code stay literal")
        << "@GENERAL@a !code!X!code!@GENERAL@" << 0 << "general:a |promocode:X|text:@GENERAL@";
    QTest::newRow("two colours keep the text order")
        << "@SECONDARY@s@SECONDARY@ and @PLAIN_1@p@PLAIN_1@" << 0 << "secondary:s|text: and |plain_1:p";
    QTest::newRow("only tags and empty pieces") << "@HINT@@HINT@" << 0 << "text:@HINT@@HINT@";
  }
  void nameRuns() {
    QFETCH(QString, name);
    QFETCH(int, maxLines);
    QFETCH(QString, runs);
    QCOMPARE(describe(runsOf(name, maxLines)), runs);
  }

  void longAndUnbalancedNamesStayWhole() {
    // Both tags lack a partner and the name has no line breaks, so the limit of 3 used below has
    // nothing to cut.
    const QString name = QStringLiteral("@GENERAL@") + QString(10000, u'x') + QStringLiteral("!code!") + QString(10, u'y');
    const auto items = runsOf(name, 3);
    // Each unpaired tag runs to the end of its run: the code tag splits first.
    QCOMPARE(items.size(), std::size_t(2));
    QCOMPARE(items[0].type, TextItemType::general);
    QCOMPARE(items[0].text, QString(10000, u'x'));
    QCOMPARE(items[1].type, TextItemType::promocode);
    QCOMPARE(items[1].text, QString(10, u'y'));
  }

  void logForm() {
    const TextItem item{QStringLiteral("20%"), TextItemType::generalV2, QString()};
    QCOMPARE(item.toString(), QStringLiteral("TextItem(text[20%] type[generalV2] args[])"));
  }

  void spans() {
    const auto items = runsOf(QStringLiteral("!code!ab!code! @GENERAL@c@GENERAL@ d"));
    const QColor base(0x123456);
    const QColor accent(0xD1B155);
    const auto spans = ToolsRichText::buildSpans(items, base, accent, true);
    // Only the promo code takes the accent colour; the general run gets the base colour, like
    // plain text. The last argument asks for upper case, and the inserted break after the leading
    // code is a span of its own.
    QCOMPARE(spans, (std::vector<TextSpan>{{QStringLiteral("AB"), accent},
                                           {QStringLiteral(" \n"), base},
                                           {QStringLiteral("C"), base},
                                           {QStringLiteral(" D"), base}}));
    // Without a base colour the text is white, and with upper-casing off the last run keeps its
    // small "d".
    QCOMPARE(ToolsRichText::buildSpans(items, std::nullopt, accent, false).back(), (TextSpan{QStringLiteral(" d"), QColor(Qt::white)}));
  }

  // The blanks inside a price and before its sign become no-break spaces, while the blank in front
  // of the first digit stays ordinary, so a line can still break before the price.
  void dishNamePrices_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("prepared");  // "_" marks a no-break space
    QTest::newRow("price") << "X 350 ₽" << "X 350_₽";
    QTest::newRow("grouped price") << "X 1 200 ₽" << "X 1_200_₽";
    QTest::newRow("two prices") << "Сет 1 200 ₽ вместо 1 500 ₽" << "Сет 1_200_₽ вместо 1_500_₽";
    QTest::newRow("no price") << "Суп 2 порции" << "Суп 2 порции";
  }
  void dishNamePrices() {
    QFETCH(QString, name);
    QFETCH(QString, prepared);
    // The no-break space looks like a normal one in a failure message, so it is shown as "_".
    QCOMPARE(ToolsRichText::prepareDishName(name).replace(QChar(0x00A0), u'_'), prepared);
  }

  // A promotion name never breaks inside a price; its colour tags and other words stay.
  void promotionNamePrices_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("joined");  // the runs' texts, "_" for a no-break space
    QTest::newRow("price in a colour run") << "Комбо за @GENERAL@1 500 ₽@GENERAL@" << "Комбо за |1_500_₽";
    QTest::newRow("millions") << "Приз 1 000 000 ₽" << "Приз 1_000_000_₽";
    // In a promotion name grouped digits are joined even without a currency sign. A single figure
    // before a word, as in the last row, is left alone.
    QTest::newRow("grouped figure, no sign") << "Более 12 500 гостей" << "Более 12_500 гостей";
    QTest::newRow("figure and sign") << "Всё по 99 ₽" << "Всё по 99_₽";
    QTest::newRow("time stays") << "До 16:00 и 2 порции" << "До 16:00 и 2 порции";
  }
  void promotionNamePrices() {
    QFETCH(QString, name);
    QFETCH(QString, joined);
    QStringList texts;
    // Calls the tool directly with no line limit; joining the runs with "|" also shows that the
    // price rule does not move the borders between them.
    for (const TextItem& item : ToolsRichText::nameTextItems(name, 0)) texts << item.text;
    QCOMPARE(texts.join(u'|').replace(QChar(0x00A0), u'_'), joined);
  }
};

// The moc output belongs to the class above and is included after the main macro.
QTEST_GUILESS_MAIN(TestRichText)
#include "test_rich_text.moc"
