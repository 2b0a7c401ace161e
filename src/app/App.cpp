/*
 * Brings the display up in a fixed order and takes it down again. start() fills the registry,
 * takes the instance lock, initialises the services, applies the launch payload and then loads the
 * root view, since later steps look up services that earlier ones prepared. Work that must not
 * delay the screen waits in onFirstFrame(), which the first swapped frame queues. Static functions
 * reach the live object through running_, which may be null.
 */
#include "app/App.h"

#include "branding/services/ServiceZelborDebug.h"
#include "support/libs/figma/ToolsFigma.h"
#include "app/GuestScreen.h"
#include "app/ScreenMemoryRelease.h"
#include "app/ScreenSnapshots.h"

#include "support/app/AppSupport.h"
#include "support/app/InstanceLock.h"
#include "support/utils/AppPaths.h"
#include "support/app/Registry.h"
#include "branding/config/Config.h"
#include "app/di/ErrorReportingSetup.h"
#include "app/di/SetupDI.h"
#include "app/services/diagnostics/PictureFailureReport.h"
#include "app/services/diagnostics/ServiceDiagnostics.h"
#include "app/services/diagnostics/ServiceLogSender.h"
#include "support/libs/logger/Log.h"
#include "support/libs/logger/Logger.h"
#include "support/app/LoggerSetup.h"
#include "branding/services/ServiceAssets.h"
#include "app/services/design/ServiceDisplayScale.h"
#include "app/services/link/ServiceAppContext.h"
#include "app/services/pairing/ServiceAuth.h"
#include "app/services/link/ServiceConnectionHealth.h"
#include "app/services/link/ServiceDevice.h"
#include "app/services/link/ServiceTerminals.h"
#include "app/services/pairing/StartupCheck.h"
#include "app/services/link/ServicePayloads.h"
#include "branding/services/ServiceZelborBuildConfig.h"
#include "branding/services/ServiceZelborDesign.h"
#include "support/tools/ToolsEventBus.h"
#include "support/tools/ToolsStorage.h"
#include "branding/translate/Translate.h"
#include "support/wrappers/WrapperPackageInfo.h"
#include "branding/config/SettingsKeys.h"

#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQmlError>
#include <QQuickWindow>
#include <QScreen>
#include <cstdio>

namespace {

// Built on first use, so the order of static initialisation does not matter. applyLaunchPayload()
// writes it and startPayloadData() hands it out by reference.
std::optional<PayloadData>& launchPayload() {
  static std::optional<PayloadData> payload;
  return payload;
}


}  // namespace

// Does not own the App: the constructor sets it and the destructor clears it, so two Apps must not
// live at the same time.
App* App::running_ = nullptr;

App::App() {
  running_ = this;
}

App::~App() {
  // GuestScreen and ScreenSnapshots were built on the root window, which goes with the engine, so
  // they must be destroyed before it.
  memoryRelease_.reset();
  snapshots_.reset();
  guestScreen_.reset();
  engine_.reset();
  running_ = nullptr;
  logI(QStringLiteral("Работа завершена"));
  // The lines of the last minutes, this one included, before the services go.
  if (Registry::instance().isBuilt<ServiceLogSender>()) di<ServiceLogSender>().flush();
  // Done here by hand because members are destroyed after this body: the services are gone before
  // instanceLock_ lets another display in.
  Registry::instance().reset();
}

bool App::start(std::shared_ptr<Config> config, const QStringList& args, const RootView& rootView) {
  // Comes before the lock, because a refused claimHome() already needs the registry to look up the
  // logging switch.
  initRegistry(std::move(config));
  if (!claimHome()) return false;
  init();
  // After init(), which runs ServicePayloads::init(): the payload from the arguments is set on top
  // of whatever that left.
  applyLaunchPayload(args);
  ErrorReportingSetup::start();
  instanceApp(rootView);
  return true;
}

// A second display on the same home would consume the same queue, and each window would
// miss every other update: it says so and leaves the first one alone.
bool App::claimHome() {
  instanceLock_ = std::make_unique<InstanceLock>(AppPaths::instanceLockFile());
  if (instanceLock_->acquire()) return true;
  // An empty holder means that the lock could not be taken and error() says why; a name means that
  // another display has it.
  const QString holder = instanceLock_->holder();
  const QString text = holder.isEmpty()
                           ? QStringLiteral("guest-display: cannot take the instance lock: %1").arg(instanceLock_->error())
                           : QStringLiteral("guest-display: already running on this home (%1, lock %2); this start ends")
                                 .arg(holder, instanceLock_->path());
  std::fprintf(stderr, "%s\n", qPrintable(text));
  std::fflush(stderr);
  // The log file too, when the running display keeps one: that is where staff look.
  AppSupport::init();
  LoggerSetup::updateLogger(di<ServiceZelborDebug>().isSavedLogsInFile());
  if (holder.isEmpty()) logE(QStringLiteral("Не удалось занять блокировку экземпляра: ") + instanceLock_->error());
  else logE(QStringLiteral("Дисплей уже запущен для этой папки [%1] %2, второй экземпляр завершается").arg(instanceLock_->path(), holder));
  instanceLock_.reset();
  return false;
}

// Takes no instance lock and does not start ErrorReportingSetup, so a caller cannot assume that it
// has the home to itself.
void App::startServices(std::shared_ptr<Config> config, const QStringList& args) {
  init(std::move(config));
  applyLaunchPayload(args);
}

void App::applyLaunchPayload(const QStringList& args) {
  // Assigned even when nothing was parsed, so an earlier launch payload does not linger;
  // ServicePayloads is then left as it was.
  launchPayload() = tryParsePayloadData(args);
  if (launchPayload()) di<ServicePayloads>().setData(RootPayload{1, *launchPayload()});
}

void App::init(std::shared_ptr<Config> config) {
  initRegistry(std::move(config));
  init();
}

void App::initRegistry(std::shared_ptr<Config> config) {
  auto& registry = Registry::instance();
  registry.registerSingleton<Config>(config);
  setupDI();
  // QStringLiteral accepts literals only, so both macros must expand to quoted strings. init()
  // logs the version label, so this has to run first.
  di<WrapperPackageInfo>().init(QStringLiteral(GD_VERSION), QStringLiteral(GD_BUILD_NUMBER));
  // Installed before init(), so that the handlers are in place while the services start.
  installErrorHandlers();
}

void App::init() {
  const Config* config = &di<Config>();
  AppSupport::init();
  logI(QStringLiteral("Версия приложения: ") + di<WrapperPackageInfo>().versionLabel());
  if (!config->sourcePath.isEmpty()) logI(QStringLiteral("Настройки развёртывания: файл [") + config->sourcePath + u']');
  // Not fatal: start-up goes on with the values the Config holds, and the reason goes to the log
  // and to standard error.
  if (!config->isLoaded()) {
    logE(QStringLiteral("Настройки развёртывания не загружены: ") + config->loadError);
    tellOperator(QStringLiteral("the deployment settings are not loaded: ") + config->loadError);
  }
  for (const QString& warning : config->loadWarnings) logE(QStringLiteral("Настройка развёртывания пропущена: ") + warning);

  di<Translate>().init();
  di<ServiceZelborBuildConfig>().init();
  di<ToolsFigma>().init(config->figmaToken, config->figmaApiUrl, config->caCertificatesFile);
  di<ServiceAssets>().init();
  di<ServiceAuth>().init();
  di<ServiceDevice>().init();
  di<ServiceDevice>().getDeviceName();

  di<ServicePayloads>().init();
  di<ServiceTerminals>().init();
  // The result is dropped: the lookup itself is what counts here.
  di<ServiceAppContext>();
  di<ServiceConnectionHealth>().init();

  di<ServiceZelborDebug>().setDebugEnabled(true);
  di<ServiceZelborDebug>().clearLock();
}

std::optional<PayloadData> App::tryParsePayloadData(const QStringList& args) {
  QStringList quoted;
  for (const QString& arg : args) quoted << arg;
  logI(QStringLiteral("tryParsePayloadData in args [") + quoted.join(QStringLiteral(", ")) + u']');
  if (args.isEmpty()) {
    logI(QStringLiteral("Args is empty skip"));
    return std::nullopt;
  }
  try {
    // Undoes the shell's splitting: the arguments {"a": and 1} become {"a": 1} again.
    const std::string text = args.join(u' ').toStdString();
    const Json json = JsonReader::parse(text);
    JsonReader root(json);
    root.requireObject();
    // Dumped before the fields are decoded, so a log with step1 but no step2 shows JSON that
    // parsed but did not fit PayloadData.
    const QString dumped = QString::fromStdString(json.dump());
    logI(QStringLiteral("step1 json ") + dumped);
    PayloadData payload = PayloadData::fromJson(root);
    logI(QStringLiteral("step2 payload ") + dumped);
    return payload;
  } catch (const JsonDecodeError& e) {
    logE(QStringLiteral("Error parse args"), e);
    // Only standard error gets the shortened text: of a 1200-character message it shows the first
    // 500. Exceptions of other types are not caught here and reach the caller.
    tellOperator(QStringLiteral("the launch payload in the arguments does not decode, it is ignored: ") +
                 QString::fromUtf8(e.what()).left(500));
    return std::nullopt;
  }
}

// What a technician must see without the service screen's PIN goes to standard error too.
void App::tellOperator(const QString& line) {
  // The text is passed through %s, so a percent sign in it is printed and not read as a format.
  std::fprintf(stderr, "guest-display: %s\n", qPrintable(line));
  std::fflush(stderr);
}

void App::onViewWarnings(const QList<QQmlError>& warnings) {
  for (const QQmlError& warning : warnings) {
    const QString location = QStringLiteral("%1:%2:%3").arg(warning.url().toString()).arg(warning.line()).arg(warning.column());
    // Tested first, as the continue below is what keeps a picture warning away from
    // reportUnhandled().
    if (PictureFailureReport::isPictureWarning(warning.description())) {
      // The picture cache reports the failure once per picture; every view showing it says it again.
      if (Logger* logger = currentLogger()) logger->e(QStringLiteral("Картинка не показана: ") + warning.description() + u'\n' + location);
      continue;
    }
    di<ServiceDiagnostics>().reportUnhandled(warning.description(), location);
  }
}

void App::installErrorHandlers() {
  di<ServiceDiagnostics>().install();
}

void App::instanceApp(const RootView& rootView) {
  engine_ = std::make_unique<QQmlApplicationEngine>();
  // Connected before the set-up and the load, so warnings raised while the root view is being
  // created are caught too.
  QObject::connect(engine_.get(), &QQmlEngine::warnings, &App::onViewWarnings);
  // An empty function is allowed and skipped. It runs before load() because the root view's first
  // bindings may need what it adds.
  if (rootView.setUpEngine) rootView.setUpEngine(*engine_);
  presetDisplayScale();
  engine_->load(rootView.url);
  memoryRelease_ = std::make_unique<ScreenMemoryRelease>(di<ToolsEventBus>());
  // window() finds the root through running_ and engine_, so it works only after load(). Without a
  // window no first frame comes, so onFirstFrame() with its checks and log shipping does not run,
  // yet start() still returns true.
  if (QQuickWindow* root = window()) {
    guestScreen_ = std::make_unique<GuestScreen>(*root, GuestScreen::wantedName(di<Config>()));
    if (const QString path = ScreenSnapshots::configuredPath(); !path.isEmpty())
      snapshots_ = std::make_unique<ScreenSnapshots>(*root, path);
    // The slot has to disconnect itself, but its handle exists only once connect() has returned;
    // the shared pointer lets the lambda read it later.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(root, &QQuickWindow::frameSwapped, root, [connection, root] {
      // frameSwapped comes with every frame; without this the start-up checks would be queued
      // again each time.
      QObject::disconnect(*connection);
      // After the frame has been handed over, not inside its signal: the start-up checks
      // (a token request, the TLS trust) must not hold the first frame's delivery.
      QMetaObject::invokeMethod(root, &App::onFirstFrame, Qt::QueuedConnection);
    });
  } else {
    logE(QStringLiteral("Корневое окно не создано"));
  }
}

// The root view's first bindings already see the scale of the screen it opens on full
// screen, so the screen is not laid out again when the window takes that size.
void App::presetDisplayScale() {
  QScreen* screen = GuestScreen::target(GuestScreen::wantedName(di<Config>()));
  // Without a screen there is nothing to measure, and the scale stays as it was.
  if (!screen) return;
  di<ServiceDisplayScale>().init(screen->size(), screen->devicePixelRatio());
  // Reads the factor that the init() above has just worked out, so the two lines cannot be
  // swapped.
  ServiceZelborDesign::setFontScale(di<ServiceDisplayScale>().factorF());
}

void App::onFirstFrame() {
  LoggerSetup::updateLogger(di<ServiceZelborDebug>().isSavedLogsInFile());
  // This function is static and runs from the event queue, so it checks that an App is still
  // there.
  if (running_ && running_->memoryRelease_) running_->memoryRelease_->scheduleRelease();
  di<StartupCheck>().run();
  startLogShipping();
}

void App::startLogShipping() {
  di<ServiceLogSender>().init();
}

QQmlApplicationEngine* App::engine() {
  return running_ ? running_->engine_.get() : nullptr;
}

QQuickWindow* App::window() {
  auto* engine = App::engine();
  // The list is empty when the root view failed to load, and constFirst() must not be called on an
  // empty list.
  if (!engine || engine->rootObjects().isEmpty()) return nullptr;
  // Looks at the first root object only; the cast gives nullptr when that is not a window.
  return qobject_cast<QQuickWindow*>(engine->rootObjects().constFirst());
}

// Empty when there were no arguments or they did not decode. The reference stays valid, and a
// later applyLaunchPayload() changes what it shows.
const std::optional<PayloadData>& App::startPayloadData() {
  return launchPayload();
}
