/*
 * Loads the build configuration and passes it to the design service. init reads the asset file
 * first, unless backend use is switched on, then tries the backend and at last falls back to a
 * built-in test configuration. These routes meet in setBuildConfig. loadDebugConfig switches to
 * another backend at run time and stores its address and key; resetDebugConfig returns to the
 * defaults and queues a new init.
 */
#include "branding/services/ServiceZelborBuildConfig.h"

#include "branding/AppAssets.h"
#include "support/utils/ErrorPlace.h"
#include "support/app/Registry.h"
#include "branding/config/Config.h"
#include "branding/events/EventDesignUpdate.h"
#include "support/libs/logger/Log.h"
#include "support/libs/logger/Logger.h"
#include "support/libs/logger/LoggerTools.h"
#include "support/libs/rest/PlainHttpClient.h"
#include "branding/services/ServiceZelborDesign.h"
#include "branding/tools/FontsLoader.h"
#include "support/libs/logger/LogMasking.h"
#include "support/tools/ToolsEventBus.h"
#include "support/tools/ToolsStorage.h"
#include "branding/config/SettingsKeys.h"
#include "support/libs/protection/DataProtection.h"

#include <QTimer>
#include <QUrl>

namespace {

const QString kTag = QStringLiteral("[ServiceZelborBuildConfig.%1]");

QString tag(const char* method) {
  return kTag.arg(QLatin1String(method));
}

// Every line of the loader is an info line, errors included.
void info(const char* method, const QString& text, std::optional<QString> error = std::nullopt) {
  // Without a current logger the line is dropped.
  if (Logger* logger = currentLogger())
    logger->log(LogLevel::Info, LoggerTools::modifyLogMessage(tag(method) + u' ' + text), std::move(error));
}

// Rethrows to reach the exception's type. The fixed text covers types outside std::exception,
// which initDev also catches.
QString errorText(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
    return QStringLiteral("unknown error");
  }
}

QString httpsUrl(QString url) {
  url.replace(QStringLiteral("http://"), QStringLiteral("https://"));
  return url;
}

// Null while no Config is registered; callers test for that and use an empty string instead. The
// registry keeps ownership.
const Config* config() {
  auto& registry = Registry::instance();
  return registry.isRegistered<Config>() ? &registry.get<Config>() : nullptr;
}

Json fetchDocument(const QString& secret, const QString& url) {
  const PlainHttpResponse response = PlainHttpClient(config() ? config()->caCertificatesFile : QString())
                                         .get(QUrl(httpsUrl(url)), {{"Authorization", secret.toUtf8()}});
  // A failed request becomes an exception, so initDev can fall back and loadDebugConfig can return
  // the text to its caller.
  if (!response.isSuccess()) throw std::runtime_error(("request failed: " + response.describe()).toStdString());
  info("fetchFromBackEnd", QStringLiteral("ответ[") + LogMasking::maskPasswordFields(QString::fromUtf8(response.body)) + u']');
  // The view does not own the bytes; response must stay alive until the parse is done.
  return JsonReader::parse(std::string_view(response.body.constData(), static_cast<size_t>(response.body.size())));
}

// Where the configuration backend serves its files: the host, and the port when one is given.
QString backendHost(const QString& url) {
  // QUrl reports port -1 when the address names none. An explicit port is kept, so 8443 gives
  // host:8443.
  const QUrl parsed(url);
  return parsed.port() == -1 ? parsed.host() : parsed.host() + u':' + QString::number(parsed.port());
}

}  // namespace

// The defaults are read once here. A Config registered later does not reach these two fields until
// resetDebugConfig reads them again.
ServiceZelborBuildConfig::ServiceZelborBuildConfig()
    : debugUrl_(defaultDebugUrl()), debugSecret_(defaultDebugSecret()), protection_(DataProtection::platformDefault()) {}

ServiceZelborBuildConfig::~ServiceZelborBuildConfig() = default;

QString ServiceZelborBuildConfig::defaultDebugUrl() {
  return config() ? config()->configDocumentUrl() : QString();
}

QString ServiceZelborBuildConfig::defaultDebugSecret() {
  return config() ? config()->configBackendKey : QString();
}

void ServiceZelborBuildConfig::init() {
  info("init", QStringLiteral("вызван"));
  if (!useBackendConfig_) {
    info("init", QStringLiteral("релизный режим"));
    // A file that fails to load does not stop start-up: control falls through to initDev, as if
    // backend use were on.
    if (initFromFile()) return;
  }
  initDev();
}

// Reports failure as false instead of throwing. That covers a missing file, a decode error and an
// exception from the design service's update.
bool ServiceZelborBuildConfig::initFromFile() {
  info("initFromFile", QStringLiteral("вызван"));
  try {
    QString error;
    const auto text = AppAssets::read(AppAssets::buildConfig, &error);
    if (!text) throw std::runtime_error(error.toStdString());
    info("initFromFile", QStringLiteral("текст файла[") + LogMasking::maskPasswordFields(QString::fromUtf8(*text)) + u']');
    setBuildConfig(BuildConfig::fromText(*text));
    info("initFromFile", QStringLiteral("завершен"));
    return true;
  } catch (const std::exception& e) {
    info("initFromFile", QStringLiteral("Ошибка"), QString::fromUtf8(e.what()));
    return false;
  }
}

void ServiceZelborBuildConfig::initDev() {
  info("initDev", QStringLiteral("вызван"));
  try {
    initFromBackEnd();
  } catch (...) {
    // The exception is turned into text inside the handler, because current_exception returns null
    // once the handler has ended.
    const QString error = errorText(std::current_exception());
    const QString where = ErrorPlace::of(std::source_location::current());
    info("initDev", QStringLiteral("Ошибка загрузки, подстановка тестового конфига (in ") + where + u')', error);
    setBuildConfig(debugConfig());
  }
}

void ServiceZelborBuildConfig::initFromBackEnd() {
  info("_initFromBackEnd", QStringLiteral("вызван"));
  // The design service gets the configuration before the fonts are requested. An exception from
  // either step ends up in initDev.
  setBuildConfig(fetchFromBackEnd(debugSecret_, debugUrl_));
  info("_initFromBackEnd", QStringLiteral("Загрузка шрифтов"));
  setupFonts(debugSecret_, debugUrl_);
  info("_initFromBackEnd", QStringLiteral("завершен"));
}

// Changes no member, so loadDebugConfig can try an address and key before adopting them.
BuildConfig ServiceZelborBuildConfig::fetchFromBackEnd(const QString& secret, const QString& url) const {
  info("fetchFromBackEnd", QStringLiteral("вызван"));
  return BuildConfig::fromJson(JsonReader(fetchDocument(secret, url)));
}

void ServiceZelborBuildConfig::setupFonts(const QString& secret, const QString& url) const {
  // FontsLoader takes the raw JSON, which fetchFromBackEnd does not hand out, so the document is
  // requested again.
  const Json document = fetchDocument(secret, url);
  FontsLoader().download(backendHost(httpsUrl(debugUrl_)), document);
}

void ServiceZelborBuildConfig::setBuildConfig(const BuildConfig& config) {
  // Stored before the notification, so that a call of getBuildConfig during the update finds the
  // new configuration.
  buildConfig_ = config;
  di<ServiceZelborDesign>().onBuildConfigUpdate();
}

// Throws until the first setBuildConfig. The reference is to the stored configuration, which the
// next setBuildConfig replaces; a caller that needs it longer must copy it, as ServiceAssets::init
// does.
const BuildConfig& ServiceZelborBuildConfig::getBuildConfig() const {
  if (!buildConfig_) throw std::logic_error("the build configuration is read before it was loaded");
  return *buildConfig_;
}

// Returns nothing on success, otherwise the error text for the caller to show.
std::optional<QString> ServiceZelborBuildConfig::loadDebugConfig(const QString& url, const QString& secret) {
  try {
    // Fetched before anything is changed: if this throws, the address, the key, the storage and
    // the active configuration stay as they were.
    BuildConfig loaded = fetchFromBackEnd(secret, url);
    debugUrl_ = url;
    debugSecret_ = secret;
    useBackendConfig_ = true;
    di<ToolsStorage>().putString(SettingsKeys::debugUrl.name, url);
    // The Authorization value is a credential: kept like the token, protected for this
    // user; without protection it lives for this run only.
    if (const std::optional<QString> sealed = protection_->protect(secret.toUtf8())) {
      di<ToolsStorage>().putString(SettingsKeys::debugSecret.name, *sealed);
    } else {
      logE(QStringLiteral("Ключ конфига не защищён и не сохранён"));
      // Also removes a key stored earlier, which would otherwise be paired with the new address.
      di<ToolsStorage>().remove(SettingsKeys::debugSecret.name);
    }
    setBuildConfig(loaded);
    // Posted after setBuildConfig, so a listener that reads the configuration gets the new one.
    di<ToolsEventBus>().post(EventDesignUpdate{});
    return std::nullopt;
  } catch (const std::exception& e) {
    logE(QStringLiteral("Failed update build config"), e);
    return QString::fromUtf8(e.what());
  }
}

void ServiceZelborBuildConfig::resetDebugConfig() {
  debugUrl_ = defaultDebugUrl();
  debugSecret_ = defaultDebugSecret();
  di<ToolsStorage>().remove(SettingsKeys::debugUrl.name);
  di<ToolsStorage>().remove(SettingsKeys::debugSecret.name);
  // Must be cleared before the queued init runs, or init would skip the file and go to the
  // backend. Until the event loop gets there, the previous configuration stays active.
  useBackendConfig_ = false;
  QTimer::singleShot(0, [] { di<ServiceZelborBuildConfig>().init(); });
}

QString ServiceZelborBuildConfig::debugImageBase() const {
  if (!useBackendConfig_) return {};
  const QUrl url(debugUrl_);
  // Text without a scheme, such as host/path, parses as a bare path with an empty host and gives
  // no base.
  if (!url.isValid() || url.host().isEmpty()) return {};
  // Ends in "/" so that a path with or without its own leading "/" joins to one link.
  return QStringLiteral("https://") + backendHost(debugUrl_) + u'/';
}

QString ServiceZelborBuildConfig::storedDebugUrl() const {
  return di<ToolsStorage>().getString(SettingsKeys::debugUrl.name);
}

// Gives an empty string when no key is stored or when the stored one cannot be unprotected.
QString ServiceZelborBuildConfig::storedDebugSecret() const {
  auto& storage = di<ToolsStorage>();
  const std::optional<QString> stored = storage.getStringNullable(SettingsKeys::debugSecret.name);
  if (!stored || stored->isEmpty()) return {};
  const std::optional<QByteArray> plain = protection_->unprotect(*stored);
  if (!plain) {
    logE(QStringLiteral("Сохранённый ключ конфига не расшифрован, он удалён"));
    // Removed so that the same failure is not met again on the next call.
    storage.remove(SettingsKeys::debugSecret.name);
    return {};
  }
  return QString::fromUtf8(*plain);
}

const BuildConfig& ServiceZelborBuildConfig::debugConfig() {
  // Built on first use and then kept, so a later change of devServerUrl has no effect on it.
  if (!debugConfig_) debugConfig_ = makeDebugConfig(config() ? config()->devServerUrl : QString());
  return *debugConfig_;
}

// Fills in just a link scheme, a code type and one localisation with one brand; the other fields
// keep their defaults.
BuildConfig ServiceZelborBuildConfig::makeDebugConfig(const QString& devServerUrl) {
  BuildConfig built;
  built.generalConfig.deepLinkSchema = QStringLiteral("zelbor://");
  built.generalConfig.designConfig.codeType = QStringLiteral("qr");
  Localization localization;
  localization.serverUrl = Localization::withTrailingSlash(devServerUrl);
  Brand brand;
  brand.name = QStringLiteral("alpha");
  // push_back copies its argument, so brand and then localization must be filled in before they
  // are added.
  localization.brands.push_back(brand);
  built.localizations.push_back(localization);
  return built;
}
