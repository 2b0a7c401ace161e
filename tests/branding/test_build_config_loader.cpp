/*
 * Runs the build configuration service through its sources in order: the asset file, then the
 * backend document with its fonts, then the built-in configuration. A local HTTPS server plays the
 * backend and records requests, so the tests can check what was asked for as well as what was
 * loaded. Each test first chooses the asset file and the server replies, then calls init() on the
 * service, and finally reads the configuration, the design, the log and the documents folder. The
 * last test covers loading a configuration from a typed address and resetting it.
 */
#include "tests/branding/BrandingFixture.h"
#include "branding/config/SettingsKeys.h"
#include "tests/branding/LocalHttpsServer.h"
#include "tests/common/TestSupport.h"
#include "branding/events/EventDesignUpdate.h"
#include "support/tools/ToolsEventBus.h"
#include "support/tools/ToolsStorage.h"
#include "support/utils/AppPaths.h"

#include <QtTest>

namespace {

// Includes the scheme word, since the whole string is compared with the Authorization header as it
// is.
const QString kKey = QStringLiteral("Token ab12CD34.0123456789abcdef0123456789abcdef");
const QString kConfigId = QStringLiteral("3f1c2d4e-5a6b-4c7d-8e9f-0a1b2c3d4e5f");
// Built from kConfigId, so it must stay below it: constants in one source file are initialised in
// the order they are written.
const QString kDocumentPath = QStringLiteral("/api/v01/config-app/") + kConfigId + u'/';

// Builds a complete backend reply with the modern preset and one font. Both placeholders are
// filled by a single arg() call, so a percent sign inside fontFamily is not taken for a
// placeholder. Without brands the text is still well-formed JSON, which lets a test get past
// parsing and fail later.
QByteArray backendDocument(const QString& fontFamily = QStringLiteral("Inter"), bool withBrands = true) {
  QString document = QStringLiteral(R"({"general_config": {"title": "Backend", "config": {"preset": "modern",
      "click_house_password": "hunter2",
      "design_config_modern": {"small": {"font_family": "%1", "size": 12}}}},
      "localizations": [], "texts_model": {"orderTitle": "С бэкенда"}%2})")
                         .arg(fontFamily, withBrands ? QStringLiteral(R"(, "brands": [])") : QString());
  return document.toUtf8();
}

}  // namespace

class TestBuildConfigLoader : public QObject {
  Q_OBJECT

  std::unique_ptr<TestHome> home_;
  std::unique_ptr<LocalHttpsServer> server_;
  // Shared with the registered services, so a test can still change it after init() as long as the
  // service that reads it has not been built yet.
  std::shared_ptr<Config> config_;

  // Chooses the asset file for the next load. A null pointer sets an empty path, which stands for
  // a missing file; otherwise the text is written under the test home. Call it before the
  // service's init().
  void useAssetFile(const QByteArray* text) {
    const QString path = text ? writeFile(home_->path(), "asset/build_config.json", *text) : QString();
    AppAssets::setOverride(AppAssets::buildConfig, path);
  }

  const BuildConfig& loaded() { return di<ServiceZelborBuildConfig>().getBuildConfig(); }

  bool isFallback() {
    const BuildConfig& config = loaded();
    return config.localizations.size() == 1 && config.localizations[0].brands.size() == 1 &&
           config.localizations[0].brands[0].name == u"alpha" &&
           config.localizations[0].serverUrl == u"https://dev.example.test/" &&
           config.generalConfig.designConfig.codeType == QStringLiteral("qr");
  }

 private slots:
  // Qt Test calls this before every test function and every data row, so nothing carries over
  // between rows. The server starts first because its port goes into the backend address, and the
  // services are registered last, with the finished config.
  void init() {
    home_ = std::make_unique<TestHome>();
    server_ = std::make_unique<LocalHttpsServer>();
    QVERIFY2(server_->start(), qPrintable(server_->error()));
    config_ = std::make_shared<Config>();
    config_->configBackendUrl = QStringLiteral("https://localhost:%1").arg(server_->port());
    config_->configId = kConfigId;
    config_->configBackendKey = kKey;
    config_->devServerUrl = QStringLiteral("https://dev.example.test");
    config_->caCertificatesFile = server_->caFile();
    registerBranding(config_);
  }

  // Runs after every row, so the log checks cover all tests here. They must come before home_ is
  // reset, because the log is reached through it.
  void cleanup() {
    // The backend key never reaches the log.
    QVERIFY(!home_->log->joined().contains(kKey));
    // The password value that backendDocument() puts in its reply.
    QVERIFY(!home_->log->joined().contains("hunter2"));
    AppAssets::clearOverrides();
    server_.reset();
    home_.reset();
  }

  void validAssetFileNeverContactsTheBackend() {
    const QByteArray text = R"({"general_config": {"config": {"preset": "classic"}}})";
    useAssetFile(&text);
    di<ServiceZelborBuildConfig>().init();
    QCOMPARE(server_->requests().size(), 0);
    QVERIFY(di<ServiceZelborDesign>().designConfig().isClassic());
    QCOMPARE(QDir(AppPaths::documentsDir()).entryList(QDir::Files).size(), 0);
    // Each line is looked up on its own; the order in the log is not checked.
    const QStringList expected{
        "[ServiceZelborBuildConfig.init] вызван", "[ServiceZelborBuildConfig.init] релизный режим",
        "[ServiceZelborBuildConfig.initFromFile] вызван",
        QStringLiteral("[ServiceZelborBuildConfig.initFromFile] текст файла[") + QString::fromUtf8(text) + u']',
        "[ServiceZelborBuildConfig.initFromFile] завершен"};
    for (const QString& line : expected) QVERIFY2(home_->log->contains(line), qPrintable(line));
  }

  // No override is set, so this loads the real build_config.json and fails if that file stops
  // parsing.
  void shippedAssetFileLoads() {
    di<ServiceZelborBuildConfig>().init();
    QCOMPARE(server_->requests().size(), 0);
    QVERIFY(home_->log->contains("[ServiceZelborBuildConfig.initFromFile] завершен"));
  }

  void badAssetFileFallsBackToTheBackend_data() {
    QTest::addColumn<bool>("present");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("missing") << false << QByteArray();
    QTest::newRow("malformed") << true << QByteArray("{\"general_config\": ");
    QTest::newRow("wrong type") << true << QByteArray(R"({"general_config": {"config": {"preset": 1}}})");
    // Well-formed JSON, unlike the malformed row; the nested design values are what has to be
    // rejected.
    QTest::newRow("design does not rebuild") << true
                                             << QByteArray(R"({"general_config": {"config": {"design_config_basic": {"languages": {"ru": {"general": {"font_family": "x"}}}}}}})");
  }
  void badAssetFileFallsBackToTheBackend() {
    QFETCH(bool, present);
    QFETCH(QByteArray, text);
    useAssetFile(present ? &text : nullptr);
    server_->setReply(kDocumentPath, {200, "application/json", backendDocument()});
    di<ServiceZelborBuildConfig>().init();
    QVERIFY(home_->log->contains("[ServiceZelborBuildConfig.initFromFile] Ошибка"));
    QCOMPARE(server_->count(kDocumentPath), 2);  // the document, then again for its fonts
    // The font is the bare family Inter, which causes no download, so both requests are for the
    // document and both must carry the key unchanged.
    for (const auto& seen : server_->requests()) QCOMPARE(seen.authorization, kKey.toUtf8());
    QCOMPARE(loaded().generalConfig.title, QStringLiteral("Backend"));
    QVERIFY(di<ServiceZelborDesign>().designConfig().isModern());
    QVERIFY(home_->log->contains("[ServiceZelborBuildConfig._initFromBackEnd] завершен"));
    // The document is logged with the password masked, while the field itself stays visible.
    QVERIFY(home_->log->contains("\"click_house_password\": \"***\""));
  }

  // Each row breaks a different stage: the HTTP status, the JSON, its structure, the font step, a
  // font download or the TLS handshake. All must end in the same built-in configuration.
  void backendFailuresUseTheBuiltInConfiguration_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("untrustedCa");
    QTest::newRow("server error") << 500 << QByteArray("{}") << false;
    QTest::newRow("HTML page") << 200 << QByteArray("<html><body>maintenance</body></html>") << false;
    QTest::newRow("not a configuration") << 200 << QByteArray(R"({"general_config": []})") << false;
    QTest::newRow("document without brands fails the font step") << 200 << backendDocument("Inter", false) << false;
    // The document itself is usable, but no reply is set for the font path. One missing font is
    // enough to discard the whole backend configuration.
    QTest::newRow("font file missing") << 200 << backendDocument("/media/fonts/Missing.ttf") << false;
    QTest::newRow("certificate of an untrusted CA") << 200 << backendDocument() << true;
  }
  void backendFailuresUseTheBuiltInConfiguration() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, untrustedCa);
    useAssetFile(nullptr);
    // Has to happen before the first di call below, which builds the service. The server's
    // certificate was not issued by this CA, so verification fails.
    if (untrustedCa) config_->caCertificatesFile = server_->otherCaFile();
    server_->setReply(kDocumentPath, {status, "text/html", body});
    di<ServiceZelborBuildConfig>().init();
    // The place is where the failure was caught, as every error report names it.
    QVERIFY(home_->log->contains(
        "[ServiceZelborBuildConfig.initDev] Ошибка загрузки, подстановка тестового конфига (in "
        "src/branding/services/ServiceZelborBuildConfig.cpp:"));
    // Checked apart from the text above because what stands between the two pieces is left open.
    // Moving the catch to another function would change this text.
    QVERIFY(home_->log->contains(" in void ServiceZelborBuildConfig::initDev())"));
    QVERIFY(isFallback());
    // The backend document asks for the modern design, so basic shows that nothing of a
    // half-loaded document was kept.
    QVERIFY(di<ServiceZelborDesign>().designConfig().isBasic());
  }

  void backendDownDoesNotStopStartUp() {
    useAssetFile(nullptr);
    // Nothing is expected to listen on port 1, so the connection itself fails and no HTTP status
    // ever arrives.
    config_->configBackendUrl = QStringLiteral("https://127.0.0.1:1");  // read when the service is built
    di<ServiceZelborBuildConfig>().init();
    QVERIFY(isFallback());
  }

  // An empty servedPath means the server offers no such file, and an empty savedName means the
  // documents folder must stay empty. In both of those rows the configuration must still load.
  void fontsAreDownloadedIntoTheDocumentsFolderOnly_data() {
    QTest::addColumn<QString>("fontName");
    QTest::addColumn<QString>("servedPath");
    QTest::addColumn<QString>("savedName");
    QTest::newRow("absolute path") << "/media/fonts/Inter-Bold.ttf" << "/media/fonts/Inter-Bold.ttf" << "Inter-Bold.ttf";
    // The test server speaks only HTTPS, so the download can succeed only if the link was changed
    // from http.
    QTest::newRow("plain http link upgraded") << "http://localhost:%1/media/Plain.otf" << "/media/Plain.otf" << "Plain.otf";
    // Each pair of backslashes in the string is one escaped backslash once placed in JSON. The
    // request carries each as %5C, and only the part after the last one becomes the file name.
    QTest::newRow("backslashes cannot climb") << "/media/..\\\\..\\\\Evil.ttf" << "/media/..%5C..%5CEvil.ttf" << "Evil.ttf";
    QTest::newRow("dot-dot name is not saved") << "/media/fonts/.." << "" << "";
    QTest::newRow("bare family is not downloaded") << "Inter" << "" << "";
  }
  void fontsAreDownloadedIntoTheDocumentsFolderOnly() {
    QFETCH(QString, fontName);
    QFETCH(QString, servedPath);
    QFETCH(QString, savedName);
    // Rows without %1 come through unchanged; Qt only prints a warning about the missing
    // placeholder.
    fontName = fontName.arg(server_->port());
    useAssetFile(nullptr);
    server_->setReply(kDocumentPath, {200, "application/json", backendDocument(fontName)});
    // Replies are registered under the decoded path, so %5C becomes a backslash here and in the
    // count below.
    if (!servedPath.isEmpty()) server_->setReply(QUrl::fromPercentEncoding(servedPath.toUtf8()), {200, "font/ttf", QByteArray("font bytes")});
    di<ServiceZelborBuildConfig>().init();
    const QStringList saved = QDir(AppPaths::documentsDir()).entryList(QDir::Files);
    if (savedName.isEmpty()) {
      QVERIFY(saved.isEmpty());
    } else {
      // Compares the full listing, so an extra file left by the download fails the test too.
      QCOMPARE(saved, QStringList{savedName});
      QCOMPARE(server_->count(QUrl::fromPercentEncoding(servedPath.toUtf8())), 1);
    }
    // Nothing lands beside the documents folder.
    QCOMPARE(QDir(home_->path()).entryList(QDir::Files).filter(".ttf").size(), 0);
    // Rules out the fallback: in the rows that save nothing, the font was skipped and the load did
    // not fail.
    QCOMPARE(loaded().generalConfig.title, QStringLiteral("Backend"));
  }

  // Steps build on each other: a normal start, a successful debug load, a failed one that must
  // leave the first in place, then a reset. The design tells the states apart, modern for the
  // debug document and basic for the shipped file.
  void debugLoadAndReset() {
    auto& service = di<ServiceZelborBuildConfig>();
    service.init();  // the shipped asset file
    int events = 0;
    // Subscribed after init(), so only the update from the debug load is counted.
    auto subscription = di<ToolsEventBus>().subscribe<EventDesignUpdate>([&](const EventDesignUpdate&) { ++events; });

    server_->setReply(QStringLiteral("/typed/"), {200, "application/json", backendDocument()});
    const QString typed = QStringLiteral("http://localhost:%1/typed/").arg(server_->port());
    // An empty optional means success; a failed load returns a value, as the /missing/ request
    // below shows.
    QCOMPARE(service.loadDebugConfig(typed, QStringLiteral("Token typed")), std::nullopt);
    QCOMPARE(server_->count("/typed/"), 1);  // requested over https, no font download
    QVERIFY(service.useBackendConfig());
    // The address is kept as typed, with http, although the request went out over https.
    QCOMPARE(service.debugUrl(), typed);
    QCOMPARE(events, 1);
    QCOMPARE(di<ToolsStorage>().getString(SettingsKeys::debugUrl.name), typed);
    // The secret is kept protected, never in the clear, and reads back for the service screen.
    const std::optional<QString> storedSecret = di<ToolsStorage>().getStringNullable(SettingsKeys::debugSecret.name);
    QVERIFY(storedSecret && !storedSecret->isEmpty());
    QVERIFY(!storedSecret->contains(QStringLiteral("typed")));
    QCOMPARE(service.storedDebugSecret(), QStringLiteral("Token typed"));
    QVERIFY(!home_->log->contains(QStringLiteral("Token typed")));
    QVERIFY(di<ServiceZelborDesign>().designConfig().isModern());

    // A failed debug load changes nothing.
    QVERIFY(service.loadDebugConfig(QStringLiteral("https://localhost:%1/missing/").arg(server_->port()), "x"));
    QVERIFY(home_->log->contains("Failed update build config"));
    QCOMPARE(service.debugUrl(), typed);
    QVERIFY(di<ServiceZelborDesign>().designConfig().isModern());

    // Both stored settings must be gone altogether, not just empty, which is why the nullable
    // getter is used.
    service.resetDebugConfig();
    QVERIFY(!service.useBackendConfig());
    QVERIFY(!di<ToolsStorage>().getStringNullable(SettingsKeys::debugUrl.name));
    QVERIFY(!di<ToolsStorage>().getStringNullable(SettingsKeys::debugSecret.name));
    // The reload may finish after resetDebugConfig() returns, so the check is repeated while
    // events are processed, until it passes or times out.
    QTRY_VERIFY(di<ServiceZelborDesign>().designConfig().isBasic());  // init runs again from the asset file
  }
};

// A core application is enough: it provides the event loop for network requests, and no test here
// creates a QFont.
QTEST_GUILESS_MAIN(TestBuildConfigLoader)
#include "test_build_config_loader.moc"
