// Publish-to-applied latency of the live update channel against a bare rabbitmq-c consumer
// that only parses the JSON (the floor), both on the same local broker with the display's
// frame size. Messages of the two go in turns, so that load on the machine hits both
// alike. Prints p50/p99 of each, their ratio and the p99 overhead (goal: under 2 ms).
//
//   bench_latency [messages=500]
#include "bench/common/BenchContext.h"
#include "tools/common/LocalRabbitBroker.h"
#include "support/app/AppSupport.h"
#include "support/app/Registry.h"
#include "branding/config/ConfigProduct.h"
#include "app/events/EventAppContextChanged.h"
#include "app/models/link/RabbitMQConfig.h"
#include "app/services/link/ServiceAppContext.h"
#include "app/services/link/ServiceConnectionHealth.h"
#include "app/services/link/ServicePayloads.h"
#include "app/services/link/ServiceRabbit.h"
#include "app/services/link/ServiceReconnectManager.h"
#include "app/services/link/ServiceTerminals.h"
#include "app/services/link/TerminalLinkWiring.h"
#include "support/tools/ToolsEventBus.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// Messages sent and awaited like the others but left out of the figures: with a count of 500 the
// loop runs 520 times and drops indices 0 to 19.
constexpr int kWarmUp = 20;
constexpr int kFrameMax = 4096;  // what the display negotiates

[[noreturn]] void fail(const QString& what) {
  std::fprintf(stderr, "bench_latency: %s\n", qPrintable(what));
  std::exit(1);
}

// Rebuilds the default context for each call and numbers it, so consecutive messages differ: index
// 7 gives order-7 inside the context and task-7 on the envelope.
QByteArray message(const QString& to, int index) {
  Json context = realisticContext();
  context["order"]["id"] = "order-" + std::to_string(index);
  return createTaskMessage(to.toStdString(), std::move(context), index);
}

// Registers the services this benchmark needs, without any window. The support container comes
// first, and the services must be registered before the di calls at the end can find them. The two
// lazy ones are built on first use, which for ServicePayloads is the setData call below.
void setUpDisplay() {
  AppSupport::setupSupportDI();
  AppSupport::init();
  auto& registry = Registry::instance();
  registry.registerSingleton<Config>(std::make_shared<ConfigProduct>());
  registry.registerSingleton<ServiceTerminals>(std::make_shared<ServiceTerminals>());
  registry.registerSingleton<ServiceConnectionHealth>(std::make_shared<ServiceConnectionHealth>());
  registry.registerSingleton<ServiceReconnectManager>(std::make_shared<ServiceReconnectManager>(TerminalLinkWiring::reconnectSteps()));
  registry.registerLazySingleton<ServicePayloads>([] { return std::make_shared<ServicePayloads>(); });
  registry.registerLazySingleton<ServiceAppContext>([] { return std::make_shared<ServiceAppContext>(); });
  registry.registerSingleton<ServiceRabbit>(std::make_shared<ServiceRabbit>());
  di<ServiceTerminals>().init();
  RootPayload payload;
  payload.secondsLeft = 1;
  // The same terminal id that createTaskMessage writes into each context, so the launch payload
  // and the messages agree on the plugin.
  payload.payload.connection = {kBenchPluginTerminal, "plugin"};
  di<ServicePayloads>().setData(payload);
}

// Turns the asynchronous start into a blocking call by running a local event loop. Success,
// failure and the 60-second limit all leave the loop, and only success sets the flag, so the other
// two end in fail.
void startListening(const LocalRabbitBroker& broker) {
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
  // The loop is the timer's context object, so a limit still pending when this function returns
  // cannot fire on a destroyed loop.
  QTimer::singleShot(60000, &loop, &QEventLoop::quit);
  loop.exec();
  if (!started) fail(QStringLiteral("the display did not start listening"));
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // Text that is not a number reads as 0 and becomes 1, so at least one message is measured and
  // percentiles never gets an empty sample.
  const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 500;
  QTemporaryDir home;
  // Set before the services are created, so that anything they read from this variable points into
  // the temporary directory.
  qputenv("GUEST_DISPLAY_HOME", home.path().toUtf8());

  LocalRabbitBroker broker;
  std::fprintf(stderr, "starting a local broker...\n");
  if (!broker.start()) fail(broker.errorString());
  setUpDisplay();
  const QString displayQueue = ServiceRabbit::queueName();
  const QString floorQueue = QStringLiteral("floor");
  // Both queues exist before anything consumes from them or publishes to them.
  if (!broker.declareQueue("/", displayQueue) || !broker.declareQueue("/", floorQueue)) fail(broker.errorString());
  startListening(broker);

  AmqpConnection::Settings settings = broker.adminSettings();
  // Bodies larger than a frame are split, so the bare consumer has to use the display's frame size
  // to pay the same splitting cost.
  settings.frameMax = kFrameMax;
  AmqpConnection publisher;
  AmqpConnection floorConsumer;
  if (!publisher.open(settings) || !floorConsumer.open(settings) || !floorConsumer.consume(floorQueue))
    fail(publisher.errorString() + floorConsumer.errorString());

  QElapsedTimer clock;
  clock.start();
  // Zero means not applied yet. The handler below stores the time itself, so the delay in leaving
  // the event loop is not counted.
  qint64 appliedAt = 0;
  QEventLoop applied;
  ScopedSubscription subscription(di<ToolsEventBus>().subscribe<EventAppContextChanged>([&](const EventAppContextChanged&) {
    appliedAt = clock.nsecsElapsed();
    applied.quit();
  }));

  // One timer is reused for all messages and stopped after each, so the limit of one message
  // cannot cut short the wait for a later one.
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, &applied, &QEventLoop::quit);

  std::vector<double> display;
  std::vector<double> floor;
  const QString to = di<ServiceTerminals>().terminalId();
  for (int i = 0; i < kWarmUp + count; ++i) {
    // Built before the clock is read, so making the message is in neither figure.
    const QByteArray body = message(to, i);

    qint64 sent = clock.nsecsElapsed();
    if (!publisher.publish(floorQueue, body)) fail(publisher.errorString());
    // Blocks this thread without running the event loop. The floor therefore covers publish,
    // delivery and parse, all in sequence here.
    const std::optional<QByteArray> received = floorConsumer.nextMessage(10000);
    if (!received) fail(QStringLiteral("the bare consumer got nothing: ") + floorConsumer.errorString());
    const Json parsed = Json::parse(received->constData(), received->constData() + received->size());
    if (parsed.empty()) fail(QStringLiteral("empty message"));
    const double floorMs = static_cast<double>(clock.nsecsElapsed() - sent) / 1e6;

    // Cleared before publishing, or the time of the previous message would pass for this one.
    appliedAt = 0;
    sent = clock.nsecsElapsed();
    if (!publisher.publish(displayQueue, body)) fail(publisher.errorString());
    guard.start(10000);
    // The loop is entered only if the event has not already arrived. It ends through the handler
    // or the guard, and the check after it tells the two apart: a value still zero means the 10
    // seconds ran out.
    if (appliedAt == 0) applied.exec();
    guard.stop();
    if (appliedAt == 0) fail(QStringLiteral("the display did not apply message %1").arg(i));
    const double displayMs = static_cast<double>(appliedAt - sent) / 1e6;

    if (i >= kWarmUp) {
      floor.push_back(floorMs);
      display.push_back(displayMs);
    }
  }

  const Percentiles bare = percentiles(floor);
  const Percentiles full = percentiles(display);
  // The size is that of message 0, built again here. Later ones are slightly longer because the
  // index appears twice: 519 adds four bytes.
  std::printf("messages: %d of %lld bytes (50-line order), frame max %d\n", count,
              static_cast<long long>(message(to, 0).size()), kFrameMax);
  std::printf("%-34s p50 %8.3f ms   p99 %8.3f ms\n", "bare rabbitmq-c consumer + parse", bare.p50, bare.p99);
  std::printf("%-34s p50 %8.3f ms   p99 %8.3f ms\n", "display: publish -> applied", full.p50, full.p99);
  std::printf("ratio display/bare: p50 %.2f, p99 %.2f\n", full.p50 / bare.p50, full.p99 / bare.p99);
  // The difference of two separate p99 values, not the p99 of the per-message differences. For
  // example, 3.1 ms against 1.4 ms gives 1.7 ms and meets the goal.
  const double overhead = full.p99 - bare.p99;
  std::printf("p99 overhead: %.3f ms (goal under 2 ms: %s)\n", overhead, overhead < 2.0 ? "met" : "NOT met");

  bool closed = false;
  // A failed shutdown counts as closed too, so it does not hold the process for the full 15
  // seconds. Events are pumped meanwhile so that queued work can finish.
  di<ServiceRabbit>().onDispose().then([&](const ServiceRabbit::Done&) { closed = true; }, [&](std::exception_ptr) { closed = true; });
  QElapsedTimer waited;
  waited.start();
  while (!closed && waited.elapsed() < 15000) QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
  // The handler is detached before the services are released, and the broker stops last, after the
  // display's link has had its time to close.
  subscription.reset();
  Registry::instance().reset();
  broker.stop();
  return 0;
}
