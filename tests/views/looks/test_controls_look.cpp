/*
 * Checks the colours, fonts, radii and progress display that ControlsLook gives for three presets
 * in two themes, mostly against literal values. Qt Test pairs a slot with the one of the same name
 * ending in _data and runs it once per row added there. A run builds a LookSession for a preset
 * and theme, some with extra brand settings, makes a look from the session's design and compares
 * its getters. The session has to come first, as the look is constructed from its design. The last
 * test changes the preset under a living look, through the shared design service.
 */
#include "tests/views/looks/LookSession.h"
#include "branding/AppAssets.h"
#include "branding/services/ServiceAssets.h"
#include "views/looks/ControlsLook.h"

#include <QtTest>

namespace {

// Opaque colours as "#rrggbb"; a translucent one keeps its alpha in front, so it never
// passes for the opaque colour.
QStringList names(const QList<QColor>& colours) {
  QStringList out;
  // HexRgb drops the alpha, so it would print black at alpha 102 and opaque black both as
  // "#000000". HexArgb prints the first as "#66000000".
  for (const QColor& colour : colours) out << colour.name(colour.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb);
  return out;
}

}  // namespace

// The designed controls keep the colours, fonts and dot shape each preset and theme showed.
class TestControlsLook : public QObject {
  Q_OBJECT
 private slots:
  // The nine colours are compared by position, so their order must stay that of the getters in
  // presetValues(). Values are streamed in the order the columns were added, and a type that
  // differs from its column's trips an assertion in Qt Test.
  void presetValues_data() {
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QString>("theme");
    // secondary border, divider, field text, hint, underline, focus, error, label, progress dot
    QTest::addColumn<QStringList>("colours");
    QTest::addColumn<QString>("buttonStyle");
    QTest::addColumn<QString>("labelStyle");
    QTest::addColumn<bool>("roundDots");
    QTest::newRow("basic light") << "basic" << "light"
                                 << QStringList{"#101010", "#d8d8d8", "#101010", "#606060", "#d8d8d8", "#101010", "#ff1e1e",
                                                "#008d42", "#ff1e1e"}
                                 << "styleMedium20" << "styleSmall12" << true;
    QTest::newRow("basic dark") << "basic" << "dark"
                                << QStringList{"#f8f8f8", "#8a8a8a", "#f8f8f8", "#8a8a8a", "#8a8a8a", "#f8f8f8", "#ff1e1e",
                                               "#008d42", "#d42a2a"}
                                << "styleMedium20" << "styleSmall12" << true;
    QTest::newRow("classic light") << "classic" << "light"
                                   << QStringList{"#f8f8f8", "#303030", "#f8f8f8", "#808080", "#303030", "#6b6b6b", "#d15555",
                                                  "#625225", "#806825"}
                                   << "styleSmall14" << "styleSmall12" << true;
    QTest::newRow("classic dark") << "classic" << "dark"
                                  << QStringList{"#080808", "#d8d8d8", "#080808", "#686868", "#d8d8d8", "#808080", "#d15555",
                                                 "#625225", "#d1b155"}
                                  << "styleSmall14" << "styleSmall12" << true;
    QTest::newRow("modern light") << "modern" << "light"
                                  << QStringList{"#202020", "#d0d0d0", "#202020", "#401c1c", "#d0d0d0", "#401c1c", "#7f0000",
                                                 "#f0f0f0", "#ffdc60"}
                                  << "styleMedium20" << "styleSmall14" << false;
    QTest::newRow("modern dark") << "modern" << "dark"
                                 << QStringList{"#f0f0f0", "#d0d0d0", "#f0f0f0", "#888888", "#d0d0d0", "#a34522", "#ff4343",
                                                "#202020", "#a8431f"}
                                 << "styleMedium20" << "styleSmall14" << false;
  }
  void presetValues() {
    QFETCH(QString, preset);
    QFETCH(QString, theme);
    QFETCH(QStringList, colours);
    QFETCH(QString, buttonStyle);
    QFETCH(QString, labelStyle);
    QFETCH(bool, roundDots);
    // Declared before the look, so it is destroyed after it and the look does not outlive the
    // design it was made from.
    LookSession session(preset, theme);
    const Design& design = session.design;
    ControlsLook look(design);
    // One list comparison covers all nine, and a failure reports the index that differs: index 3,
    // for instance, is fieldHint().
    QCOMPARE(names({look.secondaryBorder(), look.divider(), look.fieldText(), look.fieldHint(), look.fieldUnderline(),
                    look.fieldFocus(), look.fieldError(), look.fieldLabel(), look.progressDot()}),
             colours);
    // The expected fonts come from the same design by style name, so this checks which style is
    // chosen and not what the style contains.
    QCOMPARE(look.buttonFont(), design.style(buttonStyle));
    QCOMPARE(look.fieldLabelFont(), design.style(labelStyle));
    QCOMPARE(look.fieldFont(), design.style(QStringLiteral("styleMedium20")));
    QCOMPARE(look.roundProgressDots(), roundDots);
  }

  void buttonsAndProgress_data() {
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QString>("theme");
    QTest::addColumn<double>("radius");
    // primary fill, disabled fill, text, disabled text, disabled cover, progress veil, icon,
    // shimmer at rest and at its brightest
    QTest::addColumn<QStringList>("colours");
    // The double parameter turns a radius written as 4 into 4.0. Streamed directly, an int would
    // not match the double column.
    const auto row = [](const char* name, const char* preset, const char* theme, double radius, const QStringList& colours) {
      QTest::newRow(name) << QString::fromLatin1(preset) << QString::fromLatin1(theme) << radius << colours;
    };
    // The last two colours are the preset's divider at two strengths: alpha 0x4d is 77 of 255,
    // about 30 %, and 0x99 is 153, or 60 %. The veil's 0x66 is 102, or 40 %.
    row("basic light", "basic", "light", 4,
        {"#ff1e1e", "#f8f8f8", "#101010", "#d8d8d8", "#00000000", "#66000000", "#101010", "#4dd8d8d8", "#99d8d8d8"});
    row("basic dark", "basic", "dark", 4,
        {"#d42a2a", "#202020", "#f8f8f8", "#8a8a8a", "#00000000", "#66ffffff", "#f8f8f8", "#4d8a8a8a", "#998a8a8a"});
    // Classic has a denser veil than the other presets: 0xcc is 204 of 255, or 80 %.
    row("classic light", "classic", "light", 0,
        {"#806825", "#625225", "#f8f8f8", "#f8f8f8", "#00000000", "#ccd8d8d8", "#303030", "#4d303030", "#99303030"});
    row("classic dark", "classic", "dark", 0,
        {"#d1b155", "#625225", "#080808", "#080808", "#00000000", "#cc303030", "#d8d8d8", "#4dd8d8d8", "#99d8d8d8"});
    // Only modern lays a visible cover over a disabled button: black at 0x1a, 26 of 255 or about
    // 10 %. The other presets expect alpha 0.
    row("modern light", "modern", "light", 0,
        {"#ffdc60", "#401c1c", "#202020", "#202020", "#1a000000", "#66000000", "#202020", "#4dd0d0d0", "#99d0d0d0"});
    // The designed text does not read on the dark fill: the palette's other text colour does.
    row("modern dark", "modern", "dark", 0,
        {"#a8431f", "#a34522", "#f0f0f0", "#202020", "#1a000000", "#66ffffff", "#f0f0f0", "#4dd0d0d0", "#99d0d0d0"});
  }
  void buttonsAndProgress() {
    QFETCH(QString, preset);
    QFETCH(QString, theme);
    QFETCH(double, radius);
    QFETCH(QStringList, colours);
    LookSession session(preset, theme);
    ControlsLook look(session.design);
    // QCOMPARE on doubles allows a tiny relative difference, which shrinks to nothing at 0, so an
    // expected radius of 0 needs an exact 0.
    QCOMPARE(look.buttonRadius(), radius);
    QCOMPARE(names({look.primaryBackground(), look.primaryBackgroundDisabled(), look.primaryText(), look.primaryTextDisabled(),
                    look.primaryDisabledCover(), look.preloaderTone(), look.iconColor(), look.shimmerLow(), look.shimmerHigh()}),
             colours);
    // With no brand picture set, an empty image together with "not hidden" stands for the built-in
    // dots.
    QCOMPARE(look.preloaderImage(), QString());
    QVERIFY(!look.preloaderHidden());
  }

  // The brand's own button and progress choices stand over the preset's, in every preset.
  void brandChoices_data() {
    // An empty text means the row leaves the text colours unchecked; an empty picture is still
    // checked and means that no image is expected.
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QString>("brand");
    QTest::addColumn<double>("radius");
    QTest::addColumn<QString>("text");  // enabled and disabled
    QTest::addColumn<QString>("veil");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<bool>("hidden");
    // The brand column holds bare JSON members, without braces or a leading comma, as
    // brandChoices() adds the comma. The one text colour is expected for the enabled and the
    // disabled button, while the veil stays classic's own.
    QTest::newRow("radius and text colour") << "classic" << R"("button_border_radius": 12, "button_primary_text_color": "#123456")"
                                            << 12.0 << "#123456" << "#ccd8d8d8" << "" << false;
    // Basic's own radius is 4, so a 0 here can only come from the brand and must not be taken for
    // "not set".
    QTest::newRow("a radius of 0 is a radius") << "basic" << R"("button_border_radius": 0)" << 0.0 << "" << "#66000000" << ""
                                               << false;
    QTest::newRow("progress veil") << "modern" << R"("preloader_tone": "#80112233")" << 0.0 << "" << "#80112233" << "" << false;
    // Only the file name of the brand's path counts: dish_stub.svg is looked for under
    // assets/images.
    QTest::newRow("a picture in the assets") << "basic" << R"("preloader_file": "/media/brand/dish_stub.svg")" << 4.0 << ""
                                             << "#66000000" << "assets/images/dish_stub.svg" << false;
    // A picture type whose file is missing hides the progress display instead of falling back to
    // the dots. The capital extension also shows that case does not matter when the type is
    // recognised.
    QTest::newRow("a picture not in the assets") << "basic" << R"("preloader_file": "/media/brand/nothing.PNG")" << 4.0 << ""
                                                 << "#66000000" << "" << true;
    QTest::newRow("not a picture: the built-in dots")
        << "basic" << R"("preloader_file": "/media/brand/spinner.gif")" << 4.0 << "" << "#66000000" << "" << false;
  }
  void brandChoices() {
    QFETCH(QString, preset);
    QFETCH(QString, brand);
    QFETCH(double, radius);
    QFETCH(QString, text);
    QFETCH(QString, veil);
    QFETCH(QString, picture);
    QFETCH(bool, hidden);
    LookSession session(preset, QStringLiteral("light"), QStringLiteral(", ") + brand);
    // The order is session, assets, refresh, look: the look is then made from a design refreshed
    // after the assets were initialised.
    di<ServiceAssets>().init();
    session.design.refresh();
    ControlsLook look(session.design);
    QCOMPARE(look.buttonRadius(), radius);
    // The parentheses around the braced lists are needed: the preprocessor would otherwise split
    // the QCOMPARE arguments at the commas inside the braces.
    if (!text.isEmpty()) QCOMPARE(names({look.primaryText(), look.primaryTextDisabled()}), QStringList({text, text}));
    QCOMPARE(names({look.preloaderTone()}), QStringList{veil});
    QCOMPARE(look.preloaderImage(), picture.isEmpty() ? QString() : AppAssets::url(picture));
    QCOMPARE(look.preloaderHidden(), hidden);
  }

  // Button and field labels are in capitals unless the brand turns them off.
  void capitals() {
    {
      // The inner block ends this session before the next one begins, so two sessions with
      // different settings are not alive together. The Cyrillic word shows that capitals work
      // beyond ASCII.
      LookSession session(QStringLiteral("basic"), QStringLiteral("light"));
      QCOMPARE(ControlsLook(session.design).caps(QStringLiteral("Отмена")), QStringLiteral("ОТМЕНА"));
    }
    // Here the fragment carries its own leading comma, because it is passed to the session as it
    // stands.
    LookSession session(QStringLiteral("basic"), QStringLiteral("light"), QStringLiteral(R"(, "caps": false)"));
    QCOMPARE(ControlsLook(session.design).caps(QStringLiteral("Отмена")), QStringLiteral("Отмена"));
  }

  // A preset switch from the debug tools restyles the controls without a new look.
  void followsThePresetSwitch() {
    LookSession session(QStringLiteral("basic"), QStringLiteral("light"));
    ControlsLook look(session.design);
    // The spy has to be connected before the switch, or it would miss the signal.
    QSignalSpy changed(&look, &ControlsLook::changed);
    // No refresh() and no event loop run follow, so the look must have emitted changed by the time
    // this call returns.
    di<ServiceZelborDesign>().setDesignConfigType(QStringLiteral("modern"));
    QVERIFY(changed.count() > 0);
    QVERIFY(!look.roundProgressDots());
    // This is the modern light dot from presetValues_data(), "#ffdc60"; basic light had "#ff1e1e".
    QCOMPARE(look.progressDot(), QColor(0xFF, 0xDC, 0x60));
  }
};

// Defines main(), so this source builds into a test program of its own. The .moc include has to
// come after the class, because a Q_OBJECT class declared in a .cpp gets its meta-object code that
// way.
QTEST_MAIN(TestControlsLook)
#include "test_controls_look.moc"
