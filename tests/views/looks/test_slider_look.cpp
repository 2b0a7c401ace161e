// How the slide indicators look under each preset and theme.
#include "tests/views/looks/LookSession.h"

#include "views/looks/SliderLook.h"

#include <QtTest>

// Colours and badge fonts are checked by preset and theme, the shape of the dots by preset in the
// light theme. Each row builds its own LookSession and a SliderLook on its design.
class TestSliderLook : public QObject {
  Q_OBJECT

 private slots:
  void colours_data() {
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("background");
    QTest::addColumn<QString>("currentDot");
    QTest::addColumn<QString>("otherDotBorderColor");  // "" for none
    QTest::addColumn<QString>("badgeText");
    // The border of the other dots has the colour of the current dot here; in the dark row it
    // takes the colour of the badge text instead.
    QTest::newRow("basic light") << "basic" << "light" << "color101010" << "colorSecondaryFEC001"
                                 << "colorSecondaryFEC001" << "colorPlainFFFFFF";
    QTest::newRow("basic dark") << "basic" << "dark" << "colorBasicF8F8F8" << "colorSecondaryFEC001"
                                << "colorLight202020" << "colorLight202020";
    QTest::newRow("classic light") << "classic" << "light" << "colorBasic080808" << "colorGeneralD1B155" << ""
                                   << "colorBasicF8F8F8";
    QTest::newRow("classic dark") << "classic" << "dark" << "colorBasic080808" << "colorGeneralD1B155" << ""
                                  << "colorBasicF8F8F8";
    QTest::newRow("modern light") << "modern" << "light" << "colorPlain000000" << "colorSecondaryFFDC60"
                                  << "colorBasicD0D0D0" << "colorBasicF0F0F0";
    // Modern turns over with the theme: a dark background with light border and text becomes a
    // light background with both in colorBasic202020. The current dot keeps its colour.
    QTest::newRow("modern dark") << "modern" << "dark" << "colorBasicF0F0F0" << "colorSecondaryFFDC60"
                                 << "colorBasic202020" << "colorBasic202020";
  }
  void colours() {
    QFETCH(QString, preset);
    QFETCH(QString, theme);
    QFETCH(QString, background);
    QFETCH(QString, currentDot);
    QFETCH(QString, otherDotBorderColor);
    QFETCH(QString, badgeText);
    LookSession session(preset, theme);
    SliderLook look(session.design);
    session.expect("background", look.background(), background);
    session.expect("currentDot", look.currentDot(), currentDot);
    // An empty name asks for full transparency and leaves the red, green and blue values open.
    // QCOMPARE expands to a single statement, which is why the else can follow it without braces.
    if (otherDotBorderColor.isEmpty()) QCOMPARE(look.otherDotBorderColor().alpha(), 0);
    else session.expect("otherDotBorderColor", look.otherDotBorderColor(), otherDotBorderColor);
    session.expect("badgeText", look.badgeText(), badgeText);
  }

  // Basic: rings on a rounded plate; classic: faint squares; modern: small rings.
  void dots_data() {
    QTest::addColumn<QString>("preset");
    QTest::addColumn<double>("plateRadius");
    QTest::addColumn<double>("otherSize");
    QTest::addColumn<double>("otherBorder");
    QTest::addColumn<bool>("round");
    QTest::addColumn<bool>("filled");
    QTest::newRow("basic") << "basic" << 12.0 << 10.0 << 1.5 << true << false;
    // The one preset with filled dots: no border and no rounding, so the fill alone makes them
    // visible. In the other two the fill is empty and the border draws the ring.
    QTest::newRow("classic") << "classic" << 0.0 << 10.0 << 0.0 << false << true;
    QTest::newRow("modern") << "modern" << 0.0 << 6.0 << 2.0 << true << false;
  }
  void dots() {
    QFETCH(QString, preset);
    QFETCH(double, plateRadius);
    QFETCH(double, otherSize);
    QFETCH(double, otherBorder);
    QFETCH(bool, round);
    QFETCH(bool, filled);
    LookSession session(preset, QStringLiteral("light"));
    SliderLook look(session.design);
    // QCOMPARE allows doubles a tiny relative difference, but none against 0.0, so the classic
    // radius and border have to be exactly zero.
    QCOMPARE(look.dotsRadius(), plateRadius);
    QCOMPARE(look.otherDotSize(), otherSize);
    QCOMPARE(look.otherDotBorder(), otherBorder);
    QCOMPARE(look.roundDots(), round);
    if (filled) {
      // 102 of 255 is 40 % opacity. The colour is compared apart from it, because rgb() leaves the
      // alpha out.
      QCOMPARE(look.otherDot().alpha(), 102);
      QCOMPARE(look.otherDot().rgb(), session.color(QStringLiteral("colorBasicD8D8D8")).rgb());
    } else {
      QCOMPARE(look.otherDot().alpha(), 0);
    }
  }

  // Modern has no row, since its badge font is not a style as it stands; modernBadgeIsBold checks
  // it. In basic the style depends on the theme: styleSmall12 in light, styleSmall14 in dark.
  void badgeStyle_data() {
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("style");
    QTest::newRow("basic light") << "basic" << "light" << "styleSmall12";
    QTest::newRow("basic dark") << "basic" << "dark" << "styleSmall14";
    QTest::newRow("classic dark") << "classic" << "dark" << "styleSmall12";
  }
  void badgeStyle() {
    QFETCH(QString, preset);
    QFETCH(QString, theme);
    QFETCH(QString, style);
    LookSession session(preset, theme);
    QCOMPARE(SliderLook(session.design).badgeStyle(), session.style(style));
  }

  // Modern: the small style's family and size in bold, whatever else the style sets.
  void modernBadgeIsBold() {
    LookSession session(QStringLiteral("modern"), QStringLiteral("dark"));
    // The look is a temporary that is gone after this statement; the font is a copy and can be
    // used below.
    const QFont font = SliderLook(session.design).badgeStyle();
    const QFont small = session.style(QStringLiteral("styleSmall14"));
    // Family, size and weight are compared one by one, because comparing whole fonts would also
    // demand equality in attributes that are left open here.
    QCOMPARE(font.family(), small.family());
    QCOMPARE(font.pixelSize(), small.pixelSize());
    QCOMPARE(font.weight(), QFont::Bold);
  }
};

QTEST_MAIN(TestSliderLook)
#include "test_slider_look.moc"
