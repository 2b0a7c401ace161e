// Message to glass: from just before a publish on a local broker to the first frame the
// display's window presents after applying the new context (QQuickWindow::frameSwapped,
// software renderer, offscreen, 1920x1080). The cashier's usual step is sent each time:
// the same order with the quantity of its last line changed.
//
// Two references run in the same process and take turns with the display, message by
// message, so that load on the machine hits all three alike:
//   - the floor: a bare rabbitmq-c consumer that receives the same body and parses it;
//   - a minimal Qt Quick window whose rabbitmq-c consumer thread parses each message and
//     sets one text, timed to that window's next frame.
// Between messages the display is left until it has drawn nothing for 100 ms, so that
// animations of one step (the totals count up for 2 s) do not run into the next, up to
// 3 s: a cashier's steps are seconds apart.
//
//   bench_glass [messages=200] [lines=50]
#include "bench/common/BenchContext.h"
#include "tools/common/LocalRabbitBroker.h"
#include "app/App.h"
#include "app/events/EventAppContextChanged.h"
#include "app/models/link/RabbitMQConfig.h"
#include "app/services/link/ServicePayloads.h"
#include "app/services/link/ServiceRabbit.h"
#include "app/services/link/ServiceTerminals.h"
#include "branding/config/ConfigProduct.h"
#include "support/app/MemoryTuning.h"
#include "support/app/Registry.h"
#include "support/tools/ToolsEventBus.h"
#include "views/QmlModule.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr int kWarmUp = 10;
constexpr int kFrameMax = 4096;  // what the display negotiates
constexpr int kQuietMs = 100;
constexpr int kQuietLimitMs = 3000;  // the totals count up for 2 s after a change
const QSize kScreen(1920, 1080);

[[noreturn]] void fail(const QString& what) {
  std::fprintf(stderr, "bench_glass: %s\n", qPrintable(what));
  std::exit(1);
}

QElapsedTimer& benchClock() {
  static QElapsedTimer timer;
  return timer;
}

double millisSince(qint64 start) {
  return static_cast<double>(benchClock().nsecsElapsed() - start) / 1e6;
}

// One full-HD offscreen screen, so that the display's full-screen window is 1920x1080.
QString writeScreenConfig(const QString& dir) {
  const QString path = dir + QStringLiteral("/screen.json");
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) fail(QStringLiteral("cannot write ") + path);
  file.write(QByteArray::fromStdString(Json{{"screens", Json::array({Json{{"name", "bench"},
                                                                            {"x", 0},
                                                                            {"y", 0},
                                                                            {"width", kScreen.width()},
                                                                            {"height", kScreen.height()},
                                                                            {"logicalDpi", 96},
                                                                            {"logicalBaseDpi", 96},
                                                                            {"dpr", 1}}})}}
                                             .dump()));
  return path;
}

void writePicture(const QString& path, QSize size, QColor from, QColor to) {
  QImage image(size, QImage::Format_RGB32);
  QPainter painter(&image);
  QLinearGradient gradient(0, 0, size.width(), size.height());
  gradient.setColorAt(0, from);
  gradient.setColorAt(1, to);
  painter.fillRect(image.rect(), gradient);
  painter.end();
  if (!image.save(path, "PNG")) fail(QStringLiteral("cannot write ") + path);
}

// The pictures the context names, as local files: the display reads file:// URLs in place.
std::string writePictures(const QString& dir) {
  QDir().mkpath(dir);
  for (int i = 0; i < 10; ++i)
    writePicture(dir + QStringLiteral("/promo-%1.png").arg(i), {800, 400}, QColor::fromHsv(i * 36, 200, 200), Qt::white);
  for (int i = 0; i < 4; ++i)
    writePicture(dir + QStringLiteral("/dish-%1.png").arg(i), {480, 480}, QColor::fromHsv(i * 90, 120, 240), Qt::darkGray);
  writePicture(dir + QStringLiteral("/guest.png"), {256, 256}, QColor(0x5c6bc0), QColor(0x9fa8da));
  for (int i = 1; i <= 2; ++i)
    writePicture(dir + QStringLiteral("/g%1.png").arg(i), {1920, 1080}, QColor::fromHsv(i * 120, 160, 200), Qt::black);
  return QUrl::fromLocalFile(dir + u'/').toString().toStdString();
}

// The cashier's step: the same order, the quantity of its last line changed.
QByteArray message(const QString& to, const Json& base, int index) {
  Json context = base;
  Json& last = context["order"]["orderItems"].back()["primary"];
  const int quantity = 1 + index % 4;
  last["quantity"] = quantity;
  last["cost"] = 120.5 * quantity;
  return createTaskMessage(to.toStdString(), std::move(context), index);
}

void startListening(const LocalRabbitBroker& broker) {
  RootPayload payload;
  payload.secondsLeft = 1;
  payload.payload.connection = {kBenchPluginTerminal, "plugin"};
  di<ServicePayloads>().setData(payload);
  const RabbitMQConfig config{broker.adminUser().toStdString(), broker.adminPassword().toStdString(), "/", "127.0.0.1",
                              std::to_string(broker.amqpPort())};
  QEventLoop loop;
  bool started = false;
  di<ServiceRabbit>().startListen(config).then(
      [&](const ServiceRabbit::Done&) {
        started = true;
        loop.quit();
      },
      [&](std::exception_ptr) { loop.quit(); });
  QTimer::singleShot(60000, &loop, &QEventLoop::quit);
  loop.exec();
  if (!started) fail(QStringLiteral("the display did not start listening"));
}

// The minimal window's consumer: its own thread with a blocking rabbitmq-c connection,
// as the display has; each message is parsed and its task id shown.
class MinimalConsumer : public QThread {
 public:
  MinimalConsumer(AmqpConnection::Settings settings, QString queue, QObject* window)
      : settings_(std::move(settings)), queue_(std::move(queue)), window_(window) {}
  ~MinimalConsumer() override {
    stop_ = true;
    wait();
  }
  std::atomic<bool> ready{false};

 protected:
  void run() override {
    AmqpConnection connection;
    if (!connection.open(settings_) || !connection.consume(queue_)) {
      std::fprintf(stderr, "bench_glass: minimal consumer: %s\n", qPrintable(connection.errorString()));
      return;
    }
    ready = true;
    while (!stop_ && connection.isOpen()) {
      const std::optional<QByteArray> body = connection.nextMessage(100);
      if (!body) continue;
      const Json parsed = Json::parse(body->constData(), body->constData() + body->size());
      const QString text = QString::fromStdString(parsed["data"]["id"].get<std::string>());
      QMetaObject::invokeMethod(window_, [window = window_, text] { window->setProperty("shown", text); }, Qt::QueuedConnection);
    }
  }

 private:
  AmqpConnection::Settings settings_;
  QString queue_;
  QObject* window_;
  std::atomic<bool> stop_{false};
};

const char* kMinimalView = R"(
import QtQuick
import QtQuick.Window
Window {
    id: root
    visible: true
    width: 1920
    height: 1080
    color: "white"
    property string shown: ""
    Text { anchors.centerIn: parent; text: root.shown; font.pixelSize: 48 }
}
)";

// Runs the event loop until done() or the time limit; false on the limit. The times
// themselves are taken in the signal handlers, so the polling step only delays the return.
template <class Done>
bool runUntil(Done done, int limitMs) {
  if (done()) return true;
  QEventLoop loop;
  QTimer poll;
  poll.setTimerType(Qt::PreciseTimer);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (done()) loop.quit();
  });
  poll.start(1);
  QTimer::singleShot(limitMs, &loop, &QEventLoop::quit);
  loop.exec();
  return done();
}

}  // namespace

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
  const int lineCount = argc > 2 ? std::clamp(std::atoi(argv[2]), 1, 1000) : 50;

  MemoryTuning::returnLargeBlocksToSystem();  // as the display's main() does
  QTemporaryDir home;
  qputenv("GUEST_DISPLAY_HOME", home.path().toUtf8());
  qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + writeScreenConfig(home.path()).toUtf8());
  qputenv("QT_QUICK_BACKEND", "software");
  QGuiApplication app(argc, argv);
  benchClock().start();
  const Json base = realisticContext(lineCount, writePictures(home.path() + QStringLiteral("/pictures")));

  LocalRabbitBroker broker;
  std::fprintf(stderr, "starting a local broker...\n");
  if (!broker.start()) fail(broker.errorString());

  App::startServices(std::make_shared<ConfigProduct>(), {});
  const QString displayQueue = ServiceRabbit::queueName();
  const QString floorQueue = QStringLiteral("floor");
  const QString minimalQueue = QStringLiteral("minimal");
  for (const QString& queue : {displayQueue, floorQueue, minimalQueue})
    if (!broker.declareQueue("/", queue)) fail(broker.errorString());
  startListening(broker);

  // The display's root view, as start-up loads it.
  QmlModule::registerTypes();
  QQmlApplicationEngine engine;
  QmlModule::setUpEngine(engine);
  engine.load(QmlModule::fileUrl(QStringLiteral("views/Main.qml")));
  auto* display = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
  if (!display) fail(QStringLiteral("the home screen did not load"));

  QQmlEngine minimalEngine;
  QQmlComponent minimalComponent(&minimalEngine);
  minimalComponent.setData(kMinimalView, QUrl());
  auto* minimal = qobject_cast<QQuickWindow*>(minimalComponent.create());
  if (!minimal) fail(QStringLiteral("the minimal window did not load: ") + minimalComponent.errorString());

  AmqpConnection::Settings settings = broker.adminSettings();
  settings.frameMax = kFrameMax;
  MinimalConsumer minimalConsumer(settings, minimalQueue, minimal);
  minimalConsumer.start();
  AmqpConnection publisher;
  AmqpConnection floorConsumer;
  if (!publisher.open(settings) || !floorConsumer.open(settings) || !floorConsumer.consume(floorQueue))
    fail(publisher.errorString() + floorConsumer.errorString());
  if (!runUntil([&] { return minimalConsumer.ready.load(); }, 10000)) fail(QStringLiteral("the minimal consumer did not start"));

  qint64 displayFrameAt = 0;
  qint64 minimalFrameAt = 0;
  qint64 appliedAt = 0;
  qint64 glassAt = 0;
  QObject::connect(display, &QQuickWindow::frameSwapped, [&] {
    displayFrameAt = benchClock().nsecsElapsed();
    if (appliedAt != 0 && glassAt == 0) glassAt = displayFrameAt;
  });
  QObject::connect(minimal, &QQuickWindow::frameSwapped, [&] { minimalFrameAt = benchClock().nsecsElapsed(); });
  ScopedSubscription subscription(di<ToolsEventBus>().subscribe<EventAppContextChanged>([&](const EventAppContextChanged&) {
    if (appliedAt == 0) appliedAt = benchClock().nsecsElapsed();
  }));

  auto waitQuiet = [&] {
    runUntil([&] { return benchClock().nsecsElapsed() - std::max(displayFrameAt, minimalFrameAt) > kQuietMs * 1000000LL; }, kQuietLimitMs);
  };
  // Pictures, fonts and the first layout before anything is counted.
  runUntil([&] { return displayFrameAt != 0 && minimalFrameAt != 0; }, 30000);
  waitQuiet();

  std::vector<double> floor, minimalMs, applied, glass;
  int messageBytes = 0;
  const QString to = di<ServiceTerminals>().terminalId();
  for (int i = 0; i < kWarmUp + count; ++i) {
    const QByteArray body = message(to, base, i);
    messageBytes = int(body.size());

    qint64 sent = benchClock().nsecsElapsed();
    if (!publisher.publish(floorQueue, body)) fail(publisher.errorString());
    const std::optional<QByteArray> received = floorConsumer.nextMessage(10000);
    if (!received) fail(QStringLiteral("the bare consumer got nothing: ") + floorConsumer.errorString());
    const Json parsed = Json::parse(received->constData(), received->constData() + received->size());
    if (parsed.empty()) fail(QStringLiteral("empty message"));
    const double floorOne = millisSince(sent);

    const QString expected = QStringLiteral("task-%1").arg(i);
    minimalFrameAt = 0;
    sent = benchClock().nsecsElapsed();
    if (!publisher.publish(minimalQueue, body)) fail(publisher.errorString());
    if (!runUntil([&] { return minimalFrameAt != 0 && minimal->property("shown").toString() == expected; }, 10000))
      fail(QStringLiteral("the minimal window did not show message %1").arg(i));
    const double minimalOne = static_cast<double>(minimalFrameAt - sent) / 1e6;
    waitQuiet();

    appliedAt = 0;
    glassAt = 0;
    sent = benchClock().nsecsElapsed();
    if (!publisher.publish(displayQueue, body)) fail(publisher.errorString());
    if (!runUntil([&] { return glassAt != 0; }, 10000)) fail(QStringLiteral("the display did not show message %1").arg(i));
    const double appliedOne = static_cast<double>(appliedAt - sent) / 1e6;
    const double glassOne = static_cast<double>(glassAt - sent) / 1e6;
    waitQuiet();

    if (i >= kWarmUp) {
      floor.push_back(floorOne);
      minimalMs.push_back(minimalOne);
      applied.push_back(appliedOne);
      glass.push_back(glassOne);
    }
    if ((i + 1) % 50 == 0) std::fprintf(stderr, "%d messages\n", i + 1);
  }

  const Percentiles bare = percentiles(floor);
  const Percentiles small = percentiles(minimalMs);
  const Percentiles model = percentiles(applied);
  const Percentiles full = percentiles(glass);
  std::printf("messages: %d of %d bytes (%d-line order), %dx%d, software renderer, frame max %d\n", count, messageBytes,
              lineCount, kScreen.width(), kScreen.height(), kFrameMax);
  auto row = [](const char* name, const Percentiles& s) {
    std::printf("%-44s p50 %8.3f ms   p99 %8.3f ms   max %8.3f ms\n", name, s.p50, s.p99, s.max);
  };
  row("floor: bare rabbitmq-c consumer + parse", bare);
  row("minimal Qt Quick window: publish -> frame", small);
  row("display: publish -> context applied", model);
  row("display: publish -> frame (message to glass)", full);
  const double overFloor = full.p99 - bare.p99;
  const double toMinimal = full.p99 / small.p99;
  std::printf("p99 over the floor: %.3f ms (goal under 16.7 ms: %s)\n", overFloor, overFloor < 16.7 ? "met" : "NOT met");
  std::printf("p99 ratio to the minimal window: %.2f (goal under 2: %s)\n", toMinimal, toMinimal < 2.0 ? "met" : "NOT met");

  subscription.reset();
  bool closed = false;
  di<ServiceRabbit>().onDispose().then([&](const ServiceRabbit::Done&) { closed = true; }, [&](std::exception_ptr) { closed = true; });
  runUntil([&] { return closed; }, 15000);
  delete minimal;
  Registry::instance().reset();
  broker.stop();
  std::fflush(nullptr);
  // The engines and windows go with the process; tearing them down measures nothing.
  std::_Exit(0);
}
