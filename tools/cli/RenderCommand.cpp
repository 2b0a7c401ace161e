#include "tools/cli/RenderCommand.h"

#include "app/App.h"
#include "app/GuestScreen.h"
#include "app/SceneItems.h"
#include "app/di/SetupDI.h"
#include "app/dialogs/Dialogs.h"
#include "app/services/link/ServiceAppContext.h"
#include "app/services/link/ServicePayloads.h"
#include "branding/config/Config.h"
#include "branding/services/ServiceAssets.h"
#include "branding/services/ServiceZelborBuildConfig.h"
#include "branding/services/ServiceZelborDesign.h"
#include "branding/translate/Translate.h"
#include "support/app/Registry.h"
#include "support/libs/json/JsonReader.h"
#include "support/tools/ToolsStorage.h"
#include "support/utils/ManualClock.h"
#include "tools/cli/CliCommands.h"
#include "tools/cli/RenderTimeline.h"
#include "views/QmlModule.h"
#include "views/service/StaffDialogTexts.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSaveFile>
#include <QTemporaryDir>
#include <cstring>
#include <optional>

namespace {

// Endless animations (a spinner, a placeholder's shimmer) are given this much of the
// timeline once everything else has run to its end.
constexpr qint64 animationLimitMs = 3000;

struct RenderArgs {
  // Applied in order, stepMs apart; the picture is the state once the last one's animations
  // have run to their end (at least stepMs after it).
  QStringList contexts;
  // Used only when there are at least two contexts; timeMs is extra time added after the last
  // step.
  qint64 stepMs = 500;
  QString buildConfig;
  std::optional<QString> preset;
  std::optional<QString> theme;
  // The size of the finished PNG in pixels, whatever dpr is. The window itself is made smaller or
  // larger by dpr.
  QSize size{1024, 768};
  double dpr = 1.0;
  bool serviceControls = false;
  qint64 timeMs = 0;
  QString out;
  QString items;
  QString payload;
  QString dialog;
};

// What --dialog may open: the service routes, the pairing confirmation and the standard
// failure alert.
bool isKnownDialog(const QString& name) {
  // openDialog handles "confirm" and "error" itself and treats every other name as a route, so a
  // name added here without its own branch there must be a route.
  static const QStringList names = {QStringLiteral("connect"), QStringLiteral("settings_pin"), QStringLiteral("status"),
                                    QStringLiteral("confirm"), QStringLiteral("error")};
  return names.contains(name);
}

std::optional<QSize> parseSize(const QString& text) {
  const QStringList parts = text.split(u'x');
  if (parts.size() != 2) return std::nullopt;
  bool okW = false, okH = false;
  const int w = parts[0].toInt(&okW);
  const int h = parts[1].toInt(&okH);
  // Both sides must lie between 16 and 8192. "1024x768" splits into two numbers and passes; "1024"
  // gives one part, "10x768" is too small, and "1024X768" fails because the separator is a
  // lower-case x.
  if (!okW || !okH || w < 16 || h < 16 || w > 8192 || h > 8192) return std::nullopt;
  return QSize(w, h);
}

std::optional<RenderArgs> parseArgs(int argc, char** argv, std::ostream& err) {
  RenderArgs args;
  for (int i = 2; i < argc; ++i) {
    const QString arg = QString::fromUtf8(argv[i]);
    const bool hasValue = i + 1 < argc;
    const QString value = hasValue ? QString::fromUtf8(argv[i + 1]) : QString();
    bool ok = true;
    // The one option without a value, so it is handled before the check for a missing one and may
    // stand last.
    if (arg == u"--service-controls") {
      args.serviceControls = true;
      continue;
    }
    if (!hasValue) {
      err << "missing value for " << arg.toStdString() << '\n';
      return std::nullopt;
    }
    // The next word is consumed as the value whatever it looks like, even when it starts with
    // "--".
    ++i;
    if (arg == u"--context") args.contexts.append(value);
    else if (arg == u"--build-config") args.buildConfig = value;
    else if (arg == u"--preset") args.preset = value;
    else if (arg == u"--theme") args.theme = value;
    else if (arg == u"--out") args.out = value;
    else if (arg == u"--items") args.items = value;
    else if (arg == u"--payload") args.payload = value;
    else if (arg == u"--dialog") {
      // Stored even when the name is unknown; ok then turns false and the whole parse is dropped
      // below.
      args.dialog = value;
      ok = isKnownDialog(value);
    }
    else if (arg == u"--size") {
      const auto size = parseSize(value);
      ok = size.has_value();
      if (size) args.size = *size;
    } else if (arg == u"--dpr") {
      args.dpr = value.toDouble(&ok);
      ok = ok && args.dpr >= 0.5 && args.dpr <= 4;
    } else if (arg == u"--step-ms") {
      args.stepMs = value.toLongLong(&ok);
      ok = ok && args.stepMs >= 0 && args.stepMs <= 600 * 1000;
    } else if (arg == u"--time-ms") {
      args.timeMs = value.toLongLong(&ok);
      ok = ok && args.timeMs >= 0 && args.timeMs <= 24LL * 3600 * 1000;
    } else {
      err << "unknown option: " << arg.toStdString() << '\n';
      return std::nullopt;
    }
    if (!ok) {
      err << "bad value for " << arg.toStdString() << ": " << value.toStdString() << '\n';
      return std::nullopt;
    }
  }
  if (args.out.isEmpty()) {
    err << "--out FILE.png is required\n";
    return std::nullopt;
  }
  return args;
}

// Reports its own failure, so callers just return. An empty file is not a failure: it yields an
// empty array, and the decoder decides what to make of it.
std::optional<QByteArray> readFile(const QString& path, std::ostream& err) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    err << "cannot read " << path.toStdString() << ": " << file.errorString().toStdString() << '\n';
    return std::nullopt;
  }
  return file.readAll();
}

// The display's services as start-up makes them, with settings in a throw-away home and
// without the broker, the backend or the start-up check.
class RenderSession {
 public:
  explicit RenderSession(std::shared_ptr<ManualClock> clock) {
    qputenv("GUEST_DISPLAY_HOME", home_.path().toUtf8());
    // The clock is installed before setupDI(), so services made there or later find the manual
    // clock and not the real one.
    Clock::install(clock);
    Registry::instance().registerSingleton<Config>(std::make_shared<Config>());
    setupDI();
    di<ToolsStorage>().init();
    di<Translate>().init();
  }
  ~RenderSession() {
    // Undone in reverse order: the registry is reset while the manual clock is still installed.
    // The temporary home goes last, because members are destroyed after this body has run.
    Registry::instance().reset();
    Clock::install(nullptr);
  }

 private:
  QTemporaryDir home_;
};

bool loadBrand(const RenderArgs& args, std::ostream& err) {
  auto& buildConfig = di<ServiceZelborBuildConfig>();
  if (args.buildConfig.isEmpty()) {
    // Without --build-config the display's own file is tried, then the built-in configuration. A
    // file named on the command line gets no such fallback: if it cannot be read or decoded, the
    // render stops.
    if (!buildConfig.initFromFile()) buildConfig.setBuildConfig(buildConfig.debugConfig());
  } else {
    const auto text = readFile(args.buildConfig, err);
    if (!text) return false;
    try {
      buildConfig.setBuildConfig(BuildConfig::fromText(*text));
    } catch (const std::exception& e) {
      err << "decode error: " << e.what() << '\n';
      return false;
    }
  }
  di<ServiceAssets>().init();
  auto& design = di<ServiceZelborDesign>();
  // The values go to the design service as typed; "default" has no special meaning here, unlike in
  // effective-design.
  if (args.theme) design.setDesignConfigColor(*args.theme);
  if (args.preset) design.setDesignConfigType(*args.preset);
  return true;
}

// Every context is read and decoded before the screen is built, so a bad file fails fast.
std::optional<std::vector<AppContext>> readContexts(const RenderArgs& args, std::ostream& err) {
  std::vector<AppContext> contexts;
  for (const QString& path : args.contexts) {
    const auto text = readFile(path, err);
    if (!text) return std::nullopt;
    try {
      contexts.push_back(AppContext::fromText(text->toStdString()));
    } catch (const JsonDecodeError& e) {
      err << "decode error in " << path.toStdString() << ": " << e.what() << '\n';
      return std::nullopt;
    }
  }
  return contexts;
}

bool loadPayload(const RenderArgs& args, std::ostream& err) {
  // No --payload counts as success and stores nothing; openDialog then shows the pairing
  // confirmation with an empty RootPayload.
  if (args.payload.isEmpty()) return true;
  const auto text = readFile(args.payload, err);
  if (!text) return false;
  try {
    di<ServicePayloads>().setData(RootPayload::fromJson(JsonReader(JsonReader::parse(text->toStdString()))));
  } catch (const std::exception& e) {
    err << "decode error: " << e.what() << '\n';
    return false;
  }
  return true;
}

void openDialog(const QString& name) {
  auto& dialogs = Dialogs::current();
  if (name == u"confirm") {
    const auto payload = di<ServicePayloads>().data();
    dialogs.showAlert(StaffDialogTexts::connectConfirm(payload.value_or(RootPayload{})));
  } else if (name == u"error") {
    dialogs.showAlert(AlertRequest::errorRetry(QStringLiteral("HttpException [connection error]: Connection refused"), {}));
  } else {
    dialogs.openRoute(name, name != u"connect");
  }
}

// The home screen is a child object of the window, not of its content item: QML parents the
// items declared in a Window to the window itself.
QQuickItem* findHomeScreen(QQmlApplicationEngine& engine) {
  // findChild searches the whole object tree below each root by object name; the result is null
  // when nothing matches, which the caller reports.
  for (QObject* root : engine.rootObjects())
    if (auto* home = root->findChild<QQuickItem*>(QStringLiteral("ScreenHome"))) return home;
  return nullptr;
}

// The window's last frame and what is on it, each file written whole.
int writeResults(QQuickWindow& window, const RenderArgs& args, std::ostream& err) {
  QImage image = window.grabWindow();
  if (image.size() != args.size) image = image.scaled(args.size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  QSaveFile picture(args.out);
  if (!picture.open(QIODevice::WriteOnly) || !image.save(&picture, "PNG") || !picture.commit()) {
    err << "cannot write " << args.out.toStdString() << '\n';
    return cliUsage;
  }
  if (args.items.isEmpty()) return cliOk;
  QSaveFile items(args.items);
  const QByteArray json = QByteArray::fromStdString(SceneItems::collect(window, args.dpr).dump(2)) + '\n';
  if (!items.open(QIODevice::WriteOnly) || items.write(json) != json.size() || !items.commit()) {
    err << "cannot write " << args.items.toStdString() << '\n';
    return cliUsage;
  }
  return cliOk;
}

// The display's own path: the root view on a screen of the asked size, full screen as the
// display places it, its first frame drawn before the first context comes, and every context
// handed to the context holder as the live channel hands it. The display's timers and the
// window's animations share one timeline (RenderTimeline).
int render(const RenderArgs& args, std::ostream& out, std::ostream& err) {
  auto clock = std::make_shared<ManualClock>(QDateTime::currentDateTime());
  RenderSession session(clock);
  const auto contexts = readContexts(args, err);
  if (!contexts || !loadBrand(args, err) || !loadPayload(args, err)) return cliDecodeError;

  QmlModule::registerTypes();
  QQmlApplicationEngine engine;
  QmlModule::setUpEngine(engine);
  App::presetDisplayScale();
  engine.load(QmlModule::fileUrl(QStringLiteral("views/Main.qml")));
  auto* window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
  if (!window) {
    err << "the home screen did not load\n";
    return cliDecodeError;
  }
  GuestScreen screen(*window, QString());
  RenderTimeline timeline(*clock, *window);
  timeline.runAnimationsToEnd(animationLimitMs);

  if (args.serviceControls) {
    QQuickItem* home = findHomeScreen(engine);
    QObject* model = home ? home->property("model").value<QObject*>() : nullptr;
    if (!model) {
      err << "the home screen has no service controls\n";
      return cliDecodeError;
    }
    QMetaObject::invokeMethod(model, "doubleTap");
  }
  if (!args.dialog.isEmpty()) {
    openDialog(args.dialog);
    timeline.runAnimationsToEnd(animationLimitMs);
  }
  for (std::size_t i = 0; i < contexts->size(); ++i) {
    if (i > 0) timeline.pass(args.stepMs);
    di<ServiceAppContext>().setContext((*contexts)[i]);
  }
  if (contexts->size() > 1) timeline.pass(args.stepMs);
  if (args.timeMs > 0) timeline.pass(args.timeMs);
  timeline.runAnimationsToEnd(animationLimitMs);

  const int written = writeResults(*window, args, err);
  if (written == cliOk) out << "rendered " << args.size.width() << 'x' << args.size.height() << " to " << args.out.toStdString() << '\n';
  return written;
}

}  // namespace

void printRenderUsage(std::ostream& out) {
  out << "  render [--context FILE]... [--step-ms N] [--build-config FILE] [--preset basic|classic|modern] [--theme light|dark]\n"
      << "         [--size WxH] [--dpr R] [--service-controls] [--time-ms N] --out FILE.png [--items FILE.json]\n"
      << "         [--payload FILE] [--dialog connect|settings_pin|status|confirm|error]\n"
      << "                                                  the home screen for a context, offscreen; --payload stores\n"
      << "                                                  a pairing, --dialog opens a service dialog, the pairing\n"
      << "                                                  confirmation or a failure alert over it; several\n"
      << "                                                  --context files are applied in order, N ms apart\n"
      << "                                                  (default 500), and the picture is taken once the\n"
      << "                                                  last one's animations have run to their end\n";
}

int runRenderCommand(int argc, char** argv, std::ostream& out, std::ostream& err) {
  if (argc < 2 || std::strcmp(argv[1], "render") != 0) return -1;
  const auto args = parseArgs(argc, argv, err);
  if (!args) {
    printRenderUsage(err);
    return cliUsage;
  }
  // Offscreen with the software renderer unless the caller chose otherwise, on a screen of
  // the picture's size: the window fills it as the display fills its screen.
  QTemporaryDir platformDir;
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  if (platform.isEmpty() || platform == "offscreen") {
    const QString screens = platformDir.filePath(QStringLiteral("screen.json"));
    QFile file(screens);
    const QByteArray json = QStringLiteral(R"({"screens": [{"name": "render", "x": 0, "y": 0, "width": %1, "height": %2}]})")
                                .arg(args->size.width()).arg(args->size.height()).toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(json) != json.size()) {
      err << "cannot write the offscreen screen's configuration\n";
      return cliUsage;
    }
    file.close();
    // Relative: the platform's arguments are split at colons, a Windows drive's too.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QDir::current().relativeFilePath(screens).toUtf8());
  }
  if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) qputenv("QT_QUICK_BACKEND", "software");
  // A frame asked for is drawn at the timeline's next turn, not 5 ms of real time later.
  if (qEnvironmentVariableIsEmpty("QT_QPA_UPDATE_IDLE_TIME")) qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
  if (args->dpr != 1.0) qputenv("QT_SCALE_FACTOR", QByteArray::number(args->dpr));
  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  QGuiApplication application(qtArgc, qtArgv);
  return render(*args, out, err);
}
