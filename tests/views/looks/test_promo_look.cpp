// The promotion bar's look in every preset and colour theme: the values the bar and its
// cards showed when QML chose them by preset.
#include "tests/views/looks/LookSession.h"

#include "views/looks/PromoLook.h"

#include <QtTest>

namespace {

// "light/dark" where the theme chooses.
const LookChoice colourChoices[] = {
    {"surround", "colorBasicF8F8F8", "colorBasicF8F8F8", "colorBasicF0F0F0"},
    {"pictureBackground", "transparent", "colorPlain000000", "transparent"},
    {"toneBase", "transparent", "colorBasicF8F8F8/colorPlain000000", "transparent"},
    {"toneGradient", "transparent", "colorBasicF8F8F8/colorBasic080808", "transparent"},
    {"frame", "transparent", "colorSecondary625225", "colorBasicD0D0D0"},
    {"firstTag", "colorGeneralFF1E1E", "colorGeneralD1B155", "colorGeneralFF6060"},
    {"otherTag", "color101010", "colorBasic080808", "colorSecondaryFFDC60"},
    {"tagFont", "styleSmall12", "styleSmall12", "styleSmall14"},
    {"nameFont", "styleBasic60", "styleTitle70", "styleBasic60"},
    {"nameText", "colorPlainFFFFFF/color101010", "colorBasic080808/colorBasicD8D8D8", "colorSecondaryFFDC60"},
    {"nameCode", "colorGeneralFF1E1E", "colorGeneralD1B155", "colorGeneralFF6060"},
};

}  // namespace

class TestPromoLook : public QObject {
  Q_OBJECT

 private slots:
  void designedValues_data() {
    addEveryLookRow();
  }
  void designedValues() {
    QFETCH(QString, preset);
    QFETCH(QString, theme);
    LookSession session(preset, theme);
    PromoLook look(session.design);
    session.expectChoices(look, colourChoices);
    const DesignLineHeights& heights = *session.design.lineHeights();
    const QList<QVariant> sizes{look.indicatorGap(), look.pagePadding(), look.pictureMargin(), look.nameLineHeight()};
    const QList<QVariant> expected =
        preset == u"classic"  ? QList<QVariant>{10.0, 0.0, 0.0, heights.styleTitle70()}
        : preset == u"modern" ? QList<QVariant>{20.0, 20.0, 10.0, heights.styleBasic60()}
                              : QList<QVariant>{20.0, 0.0, 0.0, heights.styleBasic60()};
    QCOMPARE(sizes, expected);
    const PromoLook::Card card = preset == u"classic" ? PromoLook::Card::Classic
                                 : preset == u"modern" ? PromoLook::Card::Modern
                                                       : PromoLook::Card::Basic;
    QCOMPARE(look.card(), card);
    QCOMPARE(look.nameCentred(), preset != u"basic");
    QCOMPARE(look.nameShrinksWhenLong(), preset == u"modern");
  }

  // A tag's text reads on what it stands on: a filled tag's own colour (the palette's other
  // text colour where the designed one does not read there), or a modern outlined tag's backing.
  void tagTextsRead_data() {
    addEveryLookRow();
  }
  void tagTextsRead() {
    QFETCH(QString, preset);
    QFETCH(QString, theme);
    LookSession session(preset, theme);
    PromoLook look(session.design);
    const bool outlined = preset == u"modern";
    const QColor first = outlined ? look.firstTagBacking() : look.firstTag();
    const QColor other = outlined ? look.otherTagBacking() : look.otherTag();
    QVERIFY2(Design::contrastRatio(look.firstTagText(), first) >= 4.5, qPrintable(look.firstTagText().name() + u' ' + first.name()));
    QVERIFY2(Design::contrastRatio(look.otherTagText(), other) >= 4.5, qPrintable(look.otherTagText().name() + u' ' + other.name()));
    QCOMPARE(look.firstTagBacking().alpha() > 0, outlined);
  }

  // The brand's tag colour reaches the classic tags and the modern ones after the first;
  // the basic tags and the modern first tag keep the preset's.
  void brandTagColour_data() {
    addEveryLookRow();
  }
  void brandTagColour() {
    QFETCH(QString, preset);
    QFETCH(QString, theme);
    LookSession session(preset, theme, QStringLiteral(R"(, "banner_label_text_color": "#123456")"));
    PromoLook look(session.design);
    const QColor brand(0x12, 0x34, 0x56);
    QCOMPARE(look.firstTagText() == brand, preset == u"classic");
    QCOMPARE(look.otherTagText() == brand, preset != u"basic");
  }

  // The box behind a colour run of the title: the preset's colour of that tag, none where the
  // preset has none and behind plain text and promo codes.
  void nameHighlights_data() {
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QColor>("color");
    const QColor none(Qt::transparent);
    QTest::newRow("basic general") << "basic" << "general" << QColor::fromRgb(0xFF1E1E);
    QTest::newRow("basic plain_2") << "basic" << "plain_2" << QColor::fromRgb(0x000000);
    QTest::newRow("basic tertiary has none") << "basic" << "tertiary" << none;
    QTest::newRow("classic dark_2") << "classic" << "dark_2" << QColor::fromRgb(0x686868);
    QTest::newRow("classic hint") << "classic" << "hint" << QColor::fromRgb(0xFFF1DC);
    QTest::newRow("classic plain_2 has none") << "classic" << "plain_2" << none;
    QTest::newRow("modern green") << "modern" << "green" << QColor::fromRgb(0x00740C);
    QTest::newRow("modern superdark has none") << "modern" << "superdark" << none;
    QTest::newRow("plain text has none") << "basic" << "text" << none;
    QTest::newRow("promo code has none") << "modern" << "promocode" << none;
  }
  void nameHighlights() {
    QFETCH(QString, preset);
    QFETCH(QString, type);
    QFETCH(QColor, color);
    // In the preset's own colour theme.
    LookSession design(preset, preset == u"classic" ? QStringLiteral("dark") : QStringLiteral("light"));
    const PromoLook look(design.design);
    QCOMPARE(look.nameHighlight(*textItemTypeFromName(type)), color);
  }

  // A run's text over its box: kept where it reads (3:1 from 24 pixels, else 4.5:1), else the
  // palette's light or dark text; over no box always kept.
  void nameTextOnHighlight() {
    LookSession design(QStringLiteral("basic"), QStringLiteral("light"));
    const PromoLook look(design.design);
    const QColor light = look.nameHighlight(TextItemType::basic_1), dark = look.nameHighlight(TextItemType::basic_3);
    const QColor red = look.nameHighlight(TextItemType::general);
    const QColor white(Qt::white);
    QCOMPARE(look.nameTextOnHighlight(white, red, 60), white);  // 3.8:1, large
    QCOMPARE(look.nameTextOnHighlight(white, red, 14), dark);   // 3.8:1 is not enough for small text
    QCOMPARE(look.nameTextOnHighlight(dark, dark, 60), light);
    QCOMPARE(look.nameTextOnHighlight(white, QColor(Qt::transparent), 14), white);
  }

  // The title's boxes hug the glyphs of the two named fonts with a tall line box differently.
  void nameTallLineBoxFamily() {
    for (const char* preset : {"basic", "classic", "modern"}) {
      LookSession design(QString::fromLatin1(preset), QStringLiteral("light"));
      const PromoLook look(design.design);
      const QString named = design.design.styleFamily(
          design.design.pick(QStringLiteral("styleName40"), QStringLiteral("styleName50"), QStringLiteral("styleName42")));
      const bool tall = named == u"Pragmatica" || named == u"Helsa Display";
      QCOMPARE(look.nameTallLineBoxFamily(), tall ? named : QString());
      QVERIFY2(!named.isEmpty(), preset);
    }
  }

  void followsTheDesign() {
    LookSession session(QStringLiteral("basic"), QStringLiteral("light"));
    PromoLook look(session.design);
    QSignalSpy changed(&look, &PromoLook::changed);
    di<ServiceZelborBuildConfig>().setBuildConfig(
        BuildConfig::fromText(R"({"general_config": {"config": {"preset": "modern"}}})"));
    session.design.refresh();
    QVERIFY(!changed.isEmpty());
    QCOMPARE(look.card(), PromoLook::Card::Modern);
  }
};

QTEST_MAIN(TestPromoLook)
#include "test_promo_look.moc"
