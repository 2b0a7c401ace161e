#pragma once

#include "app/models/payload/PayloadData.h"

#include <QStringList>
#include <memory>
#include <optional>

class Config;
class QQmlApplicationEngine;
class QQuickWindow;

// Start-up of the display: registry, services in their order, launch payload, root view.
class App {
 public:
  // The whole start-up; returns once the root view is loaded.
  static void start(std::shared_ptr<Config> config, const QStringList& args);
  // Everything of start() before the root view: services, then the launch payload.
  static void startServices(std::shared_ptr<Config> config, const QStringList& args);
  // Registry and service initialisation.
  static void init(std::shared_ptr<Config> config);
  static std::optional<PayloadData> tryParsePayloadData(const QStringList& args);

  // The root view; nullptr before start() or without a window.
  static QQmlApplicationEngine* engine();
  static QQuickWindow* window();
  static const std::optional<PayloadData>& startPayloadData();

  // Logs and reports an error that escaped a callback or came from a view, and keeps running.
  static void logUnhandled(const QString& error, const QString& trace);
  // Log shipping starts with the home screen (its timer runs from here).
  static void startLogShipping();

 private:
  static void installErrorHandlers();
  static void instanceApp();
  static void onFirstFrame();
};
