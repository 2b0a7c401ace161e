#pragma once

#include "app/models/payload/PayloadData.h"

#include <QStringList>
#include <functional>
#include <QUrl>
#include <memory>
#include <optional>

class Config;
class InstanceLock;
class QQmlApplicationEngine;
class QQmlError;
class QQmlEngine;
class QQuickWindow;
class GuestScreen;
class ScreenMemoryRelease;
class ScreenSnapshots;

// Start-up of the display: registry, services in their order, launch payload, root view.
// main() owns the one App; destroying it takes down the root view and then every service
// of the registry, before the application object goes.
class App {
 public:
  App();
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // Where the root view comes from: its QML file, and what its engine needs first.
  struct RootView {
    QUrl url;
    std::function<void(QQmlEngine&)> setUpEngine;
  };

  // The whole start-up; returns once the root view is loaded. False, said on standard error
  // and in the log, when another display runs on this home already: nothing was started.
  bool start(std::shared_ptr<Config> config, const QStringList& args, const RootView& rootView);
  // Everything of start() before the root view: services, then the launch payload.
  static void startServices(std::shared_ptr<Config> config, const QStringList& args);
  // Registry and service initialisation.
  static void init(std::shared_ptr<Config> config);
  // The registry, the logger and the error handlers: what start-up needs before anything
  // touches the home's files or the network.
  static void initRegistry(std::shared_ptr<Config> config);
  // The services, once the registry is set up.
  static void init();
  static std::optional<PayloadData> tryParsePayloadData(const QStringList& args);

  // The root view of the running App; nullptr before start() or without a window.
  static QQmlApplicationEngine* engine();
  static QQuickWindow* window();
  static const std::optional<PayloadData>& startPayloadData();

  static void tellOperator(const QString& line);
  // The root view's warnings: logged and reported as unhandled errors, except pictures that
  // could not be shown, which are only logged (the picture cache reports them).
  static void onViewWarnings(const QList<QQmlError>& warnings);
  // The root view's first bindings see the scale of the screen it opens on; the renderer
  // takes the same step.
  static void presetDisplayScale();
  // Log shipping starts with the home screen (its timer runs from here).
  static void startLogShipping();

 private:
  static void installErrorHandlers();
  static void applyLaunchPayload(const QStringList& args);
  bool claimHome();
  void instanceApp(const RootView& rootView);
  static void onFirstFrame();

  // Released last, after every service has gone.
  std::unique_ptr<InstanceLock> instanceLock_;
  std::unique_ptr<QQmlApplicationEngine> engine_;
  std::unique_ptr<GuestScreen> guestScreen_;
  std::unique_ptr<ScreenSnapshots> snapshots_;
  std::unique_ptr<ScreenMemoryRelease> memoryRelease_;
  static App* running_;
};
