/*
 * Checks how the design section of a build configuration becomes the effective design. A test
 * creates its own TestHome, registers the branding services, and then effectiveFor() feeds a
 * configuration to the build config service and reads the merged result from the design service.
 * Most tables look up one value by path in the encoded result; the others ask the helpers that
 * depend on the active preset, such as configSwitch and dividerSize. The rows fix the order of
 * layers: theme colours lowest, then the preset's own options, then its ru language entries, with
 * the general font styles on top.
 */
#include "tests/branding/BrandingFixture.h"
#include "branding/config/SettingsKeys.h"
#include "tests/common/TestSupport.h"
#include "branding/events/EventDesignUpdate.h"
#include "branding/services/DesignSwitch.h"
#include "support/tools/ToolsEventBus.h"
#include "support/tools/ToolsStorage.h"

#include <QtTest>

namespace {

// Applies a build configuration whose general design is `design` and returns the
// encoded effective design.
Json effectiveFor(const QString& design) {
  // The design text is pasted in as raw JSON, so it has to be a complete value; "{}" stands for a
  // design without options.
  BuildConfig config = BuildConfig::fromText(QStringLiteral(R"({"general_config": {"config": %1}})").arg(design).toUtf8());
  // The merge is finished when this call returns, since the next line reads the result without
  // waiting. registerBranding() must have run before.
  di<ServiceZelborBuildConfig>().setBuildConfig(config);
  return di<ServiceZelborDesign>().designConfig().toJson();
}

// "a.b.c" inside a JSON document.
Json at(const Json& json, const QString& path) {
  const Json* node = &json;
  for (const QString& part : path.split(u'.')) {
    // A missing key, or a step into something that is not an object, gives a null value. It dumps
    // as "null", so a row expecting null passes both for an absent key and for one that is
    // explicitly null.
    if (!node->is_object() || !node->contains(part.toStdString())) return Json();
    node = &(*node)[part.toStdString()];
  }
  return *node;
}

}  // namespace

class TestDesignMerge : public QObject {
  Q_OBJECT
 private slots:
  // The expected column is compared with the dumped text, so strings keep their quotes and number
  // form and key order count too: a size of 13 comes out as 13.0.
  void effectiveValues_data() {
    QTest::addColumn<QString>("design");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");  // JSON text
    // Without color_theme each preset falls back to a theme of its own. For classic that is the
    // dark one, hence #ffd1b155 here and #ff806825 in the light row.
    QTest::newRow("classic without theme is dark") << R"({"preset": "classic"})" << "design_config_classic.general" << R"("#ffd1b155")";
    QTest::newRow("classic dark basic_1") << R"({"preset": "classic"})" << "design_config_classic.superdark" << R"("#ff303030")";
    QTest::newRow("light switches classic") << R"({"preset": "classic", "color_theme": "light"})" << "design_config_classic.general" << R"("#ff806825")";
    // The theme reaches every preset's section and not just the active one: classic is selected,
    // yet a basic colour is checked. The next row does the same for modern while no preset is
    // named.
    QTest::newRow("light switches basic too") << R"({"preset": "classic", "color_theme": "light"})" << "design_config_basic.plain_1" << R"("#fffefefe")";
    QTest::newRow("dark switches modern") << R"({"color_theme": "dark"})" << "design_config_modern.general" << R"("#ff490606")";
    // Six hex digits carry no alpha and are read as opaque, so FF0000 becomes #ffff0000.
    QTest::newRow("preset option over theme") << R"({"preset": "classic", "design_config_classic": {"general": "FF0000"}})"
                                              << "design_config_classic.general" << R"("#ffff0000")";
    QTest::newRow("other options keep theme") << R"({"preset": "classic", "design_config_classic": {"general": "FF0000"}})"
                                              << "design_config_classic.hint" << R"("#fffff1dc")";
    // A null option counts as not given. If it were merged as a value, it would wipe the theme's
    // colour.
    QTest::newRow("null option keeps theme") << R"({"preset": "classic", "design_config_classic": {"hint": null}})"
                                             << "design_config_classic.hint" << R"("#fffff1dc")";
    QTest::newRow("null preset is its theme") << R"({"preset": "classic", "design_config_classic": null})"
                                              << "design_config_classic.general" << R"("#ffd1b155")";
    QTest::newRow("unknown theme word is no theme") << R"({"preset": "classic", "color_theme": "sepia"})"
                                                    << "design_config_classic.general" << R"("#ffd1b155")";
    // Both layers set the same key, green in color_styles and blue in the preset section; the
    // green result shows which one is applied later.
    QTest::newRow("colour_styles over preset options")
        << R"({"preset": "basic", "color_styles": {"general": "00FF00"}, "design_config_basic": {"general": "0000FF"}})"
        << "design_config_basic.general" << R"("#ff00ff00")";
    QTest::newRow("colour_styles only on the active preset")
        << R"({"preset": "basic", "color_styles": {"general": "00FF00"}})" << "design_config_modern.general" << R"("#ffff6060")";
    // The basic preset has no dark_2, so the entry is dropped and the lookup ends in null.
    QTest::newRow("colour_styles key unknown to preset dropped")
        << R"({"preset": "basic", "color_styles": {"dark_2": "00FF00"}})" << "design_config_basic.dark_2" << "null";
    QTest::newRow("font_styles title on classic")
        << R"({"preset": "classic", "font_styles": {"title": {"font_family": "T", "size": 10}}})" << "design_config_classic.title.font_family" << R"("T")";
    // The language entry names only family and size, and the other two fields come out null. The
    // style is replaced as a unit, and nothing of the default style shows through.
    QTest::newRow("languages.ru replaces a style whole")
        << R"({"design_config_basic": {"languages": {"ru": {"small": {"font_family": "X", "size": 13}}}}})" << "design_config_basic.small"
        << R"({"size":13.0,"height":null,"font_family":"X","letter_spacing":null})";
    QTest::newRow("languages other than ru ignored")
        << R"({"design_config_basic": {"languages": {"en": {"small": {"font_family": "X", "size": 13}}}}})" << "design_config_basic.small.font_family"
        << R"("Pragmatica")";
    // The same font is set in both places, and the general font_styles entry wins over the
    // language entry.
    QTest::newRow("font_styles over languages.ru")
        << R"({"font_styles": {"small": {"font_family": "F"}}, "design_config_basic": {"languages": {"ru": {"small": {"font_family": "X"}}}}})"
        << "design_config_basic.small.font_family" << R"("F")";
    // The digits are read as one number, so "abc" is 0x00000abc: the alpha byte is 0 and the
    // colour is fully transparent.
    QTest::newRow("three-digit colour is transparent") << R"({"design_config_basic": {"general": "abc"}})" << "design_config_basic.general" << R"("#00000abc")";
    QTest::newRow("absent general design gives basic") << "{}" << "preset" << R"("basic")";
    QTest::newRow("modern complete record has no languages") << R"({"preset": "modern"})" << "design_config_modern.languages" << "null";
    QTest::newRow("basic complete record has empty languages") << "{}" << "design_config_basic.languages" << "{}";
  }
  void effectiveValues() {
    QFETCH(QString, design);
    QFETCH(QString, path);
    QFETCH(QString, expected);
    TestHome home;
    registerBranding();
    const Json effective = effectiveFor(design);
    QCOMPARE(QString::fromStdString(at(effective, path).dump()), expected);
  }

  // Each preset brings its own divider size and default theme. An explicit color_theme changes the
  // theme only, and the divider stays with the preset.
  void presetSwitch_data() {
    QTest::addColumn<QString>("design");
    QTest::addColumn<QString>("branch");
    QTest::addColumn<bool>("basic");
    QTest::addColumn<double>("divider");
    QTest::addColumn<QString>("theme");
    QTest::newRow("basic") << R"({"preset": "basic"})" << "basic" << true << 1.0 << "light";
    QTest::newRow("classic") << R"({"preset": "classic"})" << "classic" << false << 1.5 << "dark";
    QTest::newRow("modern") << R"({"preset": "modern"})" << "modern" << false << 2.0 << "light";
    // Preset names are case-sensitive. An unknown one sends configSwitch to the basic branch while
    // isBasic() still answers false, so the two are not interchangeable.
    QTest::newRow("capitalised preset matches none") << R"({"preset": "Classic"})" << "basic" << false << 1.0 << "light";
    QTest::newRow("theme wins") << R"({"preset": "classic", "color_theme": "light"})" << "classic" << false << 1.5 << "light";
  }
  void presetSwitch() {
    QFETCH(QString, design);
    QFETCH(QString, branch);
    QFETCH(bool, basic);
    QFETCH(double, divider);
    QFETCH(QString, theme);
    TestHome home;
    registerBranding();
    // Called only to apply the design; the helpers below read it from the design service.
    effectiveFor(design);
    const QString taken = configSwitch([](const DesignConfigBasic&) { return QStringLiteral("basic"); },
                                       [](const DesignConfigClassic&) { return QStringLiteral("classic"); },
                                       [](const DesignConfigModern&) { return QStringLiteral("modern"); });
    QCOMPARE(taken, branch);
    QCOMPARE(isBasic(), basic);
    QCOMPARE(dividerSize(), divider);
    QCOMPARE(DesignConfig::themeName(getColorTheme()), theme);
  }

  // Upper case is the default and also the result for a word that cannot be read, while "no" and 0
  // turn it off. The shape is matched exactly, so "Rectangle" is not rectangle.
  void capsAndShape_data() {
    QTest::addColumn<QString>("design");
    QTest::addColumn<bool>("upper");
    QTest::addColumn<bool>("rectangle");
    QTest::newRow("absent") << "{}" << true << false;
    QTest::newRow("no") << R"({"caps": "no", "product_image_shape": "rectangle"})" << false << true;
    QTest::newRow("zero") << R"({"caps": 0})" << false << false;
    QTest::newRow("unreadable word keeps caps") << R"({"caps": "maybe", "product_image_shape": "Rectangle"})" << true << false;
  }
  void capsAndShape() {
    QFETCH(QString, design);
    QFETCH(bool, upper);
    QFETCH(bool, rectangle);
    TestHome home;
    registerBranding();
    effectiveFor(design);
    const DesignConfig& effective = di<ServiceZelborDesign>().designConfig();
    QCOMPARE(effective.isDefaultUpperCase(), upper);
    QCOMPARE(effective.getProductImageShape() == ProductImageShape::rectangle, rectangle);
  }

  void textSwitchScalesAndDefaultsTo14() {
    TestHome home;
    registerBranding();
    // The name style gets a family but no size, which forces the default size of 14.
    effectiveFor(R"({"preset": "modern", "font_styles": {"name": {"font_family": "N"}}})");
    ServiceZelborDesign::setFontScale(2.0);
    const TextStyle name = textSwitch([](const DesignConfigBasic& b) { return b.styleName40; },
                                      [](const DesignConfigClassic& c) { return c.styleName50; },
                                      [](const DesignConfigModern& m) { return m.styleName42; });
    // The scale is static and would double the sizes in later tests, so it is put back at once.
    // The style was scaled when textSwitch ran, so the checks below still see the doubled size.
    ServiceZelborDesign::setFontScale(1.0);
    QCOMPARE(name.fontFamily, QStringLiteral("N"));
    // Default size 14 times scale 2.0 gives 28.
    QCOMPARE(name.fontSize, std::optional<double>(28));
  }

  void useDefaultSwitchKeepsOnlyOverridesAndDefault() {
    TestHome home;
    registerBranding();
    // The switch has to be stored before the configuration is applied, because the merge reads it.
    di<ToolsStorage>().putBool(SettingsKeys::useDefaultConfig.name, true);
    Json effective = effectiveFor(R"({"preset": "classic", "caps": false})");
    // The configuration asks for classic without caps, but with the switch on neither setting gets
    // through: the preset is basic and the caps key is absent altogether.
    QCOMPARE(effective["preset"], Json("basic"));
    QVERIFY(!effective.contains("caps"));
    // Counting begins after the first merge, so the two events belong to the two setters below,
    // one for each.
    int events = 0;
    auto subscription = di<ToolsEventBus>().subscribe<EventDesignUpdate>([&](const EventDesignUpdate&) { ++events; });
    di<ServiceZelborDesign>().setDesignConfigType(QStringLiteral("modern"));
    di<ServiceZelborDesign>().setDesignConfigColor(QStringLiteral("dark"));
    QCOMPARE(events, 2);
    // The earlier copy does not follow the service, so the design is encoded again. The local type
    // and colour do apply over the default, and modern with dark gives the same #ff490606 as in
    // the effectiveValues table.
    effective = di<ServiceZelborDesign>().designConfig().toJson();
    QCOMPARE(effective["preset"], Json("modern"));
    QCOMPARE(effective["design_config_modern"]["general"], Json("#ff490606"));
  }

  void languageOverridesAreLogged() {
    TestHome home;
    registerBranding();
    effectiveFor(R"({"design_config_basic": {"languages": {"ru": {"small": {"font_family": "X", "size": 13}}}}})");
    QVERIFY(home.log->contains("] languageCode[ru]"));
    // Either form of the new value passes: the raw override with the integer 13, or the complete
    // style with 13.0 and its null fields. The old value is null because no option had set this
    // key.
    QVERIFY(home.log->contains(R"(Замена key[small]     [null] -> [{"size":13,"font_family":"X"}])") ||
            home.log->contains(R"(Замена key[small]     [null] -> [{"size":13.0,"height":null,"font_family":"X","letter_spacing":null}])"));
    QVERIFY(home.log->contains("[ServiceZelborDesign.onBuildConfigUpdate] результат {"));
  }

  void undecodableOverrideLeavesTheDesignUnchanged() {
    TestHome home;
    registerBranding();
    effectiveFor(R"({"preset": "modern"})");
    // A colour key overridden by a text style: the decode of the merged design fails.
    BuildConfig bad = BuildConfig::fromText(
        R"({"general_config": {"config": {"preset": "classic", "design_config_classic": {"languages": {"ru": {"general": {"font_family": "x"}}}}}}})");
    // The decode error leaves setBuildConfig and reaches the caller, so whoever applies a
    // configuration has to expect it.
    QVERIFY_THROWS_EXCEPTION(JsonDecodeError, di<ServiceZelborBuildConfig>().setBuildConfig(bad));
    // The bad configuration names classic, so a design that is still modern proves that no part of
    // it was taken over.
    QVERIFY(di<ServiceZelborDesign>().designConfig().isModern());
  }
};

// The test class lives in this source file, so its moc output is included right after the main
// macro.
QTEST_GUILESS_MAIN(TestDesignMerge)
#include "test_design_merge.moc"
