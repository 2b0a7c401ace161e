/*
 * Checks how asset and font links become URLs and local file names, how the asset table is loaded,
 * and how a font file on disk becomes a family that text styles can use. The first two tests run
 * tables of inputs through plain string functions. The others create a TestHome, register the
 * services, hand over a BuildConfig, and then read the result from the services and from the
 * captured log. That order matters, because asset loading runs only once per service and uses the
 * configuration set before it.
 */
#include "tests/branding/BrandingFixture.h"
#include "tests/common/TestSupport.h"
#include "branding/services/DesignSwitch.h"
#include "branding/models/FontFamilies.h"
#include "branding/tools/FontsLoader.h"
#include "branding/tools/ZelborTools.h"
#include "support/utils/AppPaths.h"

#include <QFontDatabase>
#include <QtTest>

using ZelborTools::LinkVariant;

class TestAssetsFonts : public QObject {
  Q_OBJECT
 private slots:
  void linkRule_data() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("base");
    QTest::addColumn<bool>("image");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty") << "" << "https://h" << false << "";
    // The scheme is recognised whatever its case, and the base is then ignored.
    QTest::newRow("absolute kept") << "HTTPS://x/a.png" << "https://h/" << true << "HTTPS://x/a.png";
    QTest::newRow("file: joined as is") << "/media/a.ttf" << "http://h" << false << "http://h/media/a.ttf";
    QTest::newRow("file: double slash kept") << "/a.png" << "https://h/" << false << "https://h//a.png";
    QTest::newRow("file: triple slash reduced") << "//a.png" << "https://h/" << false << "https://h//a.png";
    QTest::newRow("image: one slash dropped") << "/a.png" << "https://h/" << true << "https://h/a.png";
    QTest::newRow("image: no slash added") << "a.png" << "https://h" << true << "https://ha.png";
    // Same result as the file variant above, reached differently: the link loses one leading slash
    // and becomes /a.png, then follows the base's own slash.
    QTest::newRow("image: one of two slashes dropped") << "//a.png" << "https://h/" << true << "https://h//a.png";
  }
  void linkRule() {
    QFETCH(QString, link);
    QFETCH(QString, base);
    QFETCH(bool, image);
    QFETCH(QString, expected);
    QCOMPARE(ZelborTools::useGlobalLinkIfNeed(link, base, image ? LinkVariant::image : LinkVariant::file), expected);
  }

  // The name is what follows the last slash or backslash, minus leading dots and colons. A name
  // made only of dots ends up empty, which callers must treat as having no file name.
  void safeFileNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("path") << "/media/fonts/Inter-Bold.ttf" << "Inter-Bold.ttf";
    QTest::newRow("windows path") << "C:\\fonts\\A.ttf" << "A.ttf";
    QTest::newRow("mixed climb") << "/x/..\\..\\B.otf" << "B.otf";
    QTest::newRow("dot-dot") << "/x/.." << "";
    QTest::newRow("hidden file") << "/x/.profile.ttf" << "profile.ttf";
    QTest::newRow("drive colon") << "/x/C:A.ttf" << "CA.ttf";
  }
  void safeFileNames() {
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(ZelborTools::safeFileName(name), expected);
  }

  void assetTableAndPreloader() {
    TestHome home;
    registerBranding();
    // Must come before init(), which also looks up the preloader: the server path
    // /media/brand/dish_stub.svg is matched by its file name to assets/images/dish_stub.svg.
    di<ServiceZelborBuildConfig>().setBuildConfig(
        BuildConfig::fromText(R"({"general_config": {"config": {"preloader_file": "/media/brand/dish_stub.svg"}}})"));
    auto& assets = di<ServiceAssets>();
    assets.init();
    QVERIFY(assets.isAssetExists("profile_male"));                    // a key of build_assets.json
    QVERIFY(assets.isAssetExists("assets/images/profile_male.svg"));  // its asset
    QVERIFY(assets.isAssetExists("assets/images/dish_stub.svg"));     // the preloader
    QVERIFY(!assets.isAssetExists("assets/images/nothing.png"));
    QVERIFY(home.log->contains("Файл assets/images/dish_stub.svg успешно загружен"));
    assets.init();
    QVERIFY(home.log->contains("[ServiceAssets.init] Skip - already init"));
  }

  void badAssetTableIsLoggedAndStartUpGoesOn() {
    TestHome home;
    registerBranding();
    // Two bad entries in one table: a path with no file behind it and a value that is not a
    // string.
    AppAssets::setOverride(AppAssets::buildAssets, writeFile(home.path(), "build_assets.json", R"({"a": "assets/missing.png", "b": 3})"));
    di<ServiceZelborBuildConfig>().setBuildConfig(BuildConfig{});
    di<ServiceAssets>().init();
    QVERIFY(home.log->contains("Failed load assets"));
    QVERIFY(!di<ServiceAssets>().isAssetExists("a"));
    // The override belongs to AppAssets and not to home, so it has to be dropped explicitly.
    AppAssets::clearOverrides();
  }

  // A local file is matched by its name without folder and extension, so fonts/BrandSans.ttf gives
  // the family BrandSans. The font calls itself DejaVu Sans, and resolve() has to translate one
  // into the other.
  void localFontsAreRegisteredUnderTheStyleFamily() {
    TestHome home;
    registerBranding();
    const QString source = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    if (!QFile::exists(source)) QSKIP("DejaVu Sans is not installed");
    // QFile::copy does not create folders, so the target must exist first.
    QDir().mkpath(AppPaths::documentsDir());
    QFile::copy(source, QDir(AppPaths::documentsDir()).filePath("BrandSans.ttf"));
    QFile::copy(source, QDir(AppPaths::documentsDir()).filePath("Versioned.1.ttf"));  // not a font file by name
    const BuildConfig config = BuildConfig::fromText(R"({"general_config": {"config": {
        "design_config_basic": {"small": {"font_family": "fonts/BrandSans.ttf"}, "medium": {"font_family": "Versioned"}},
        "design_config_modern": {"name": {"font_family": "NoSuchFamily"}}}}})");
    FontsLoader().loadFonts(config);
    QVERIFY(FontFamilies::isRegistered("BrandSans"));
    QCOMPARE(FontFamilies::resolve("BrandSans"), QStringList{"DejaVu Sans"});
    QVERIFY(!FontFamilies::isRegistered("Versioned"));
    QVERIFY(!FontFamilies::isRegistered("NoSuchFamily"));
    QVERIFY(home.log->contains("Not found asset for font family NoSuchFamily trying load in local"));
    QVERIFY(home.log->contains("Found local file for font family BrandSans.ttf"));
    // The checks below tie 20 to the pixel size, 700 to the bold weight and 80 to the stretch; the
    // other two numbers are not checked here.
    TextStyle style = TextStyle::make("BrandSans", 20, 0.5, 1.2, 700, 80);
    const QFont font = style.toFont();
    QCOMPARE(font.families().first(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(font.pixelSize(), 20);
    QCOMPARE(font.weight(), QFont::Bold);
    QCOMPARE(font.stretch(), 80);
  }

  void designedAssetFollowsThePreset() {
    TestHome home;
    registerBranding();
    di<ServiceZelborBuildConfig>().setBuildConfig(BuildConfig::fromText(R"({"general_config": {"config": {"preset": "classic"}}})"));
    QCOMPARE(designedAsset(), QStringLiteral("assets/classic/image_promo.png"));
    QVERIFY(AppAssets::exists(designedAsset()));
  }
};

// QFont and QFontDatabase need a GUI application object, so the guiless main would not do here.
QTEST_MAIN(TestAssetsFonts)
#include "test_assets_fonts.moc"
