#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class LimitedConsoleOutput;
class LimitedFileOutput;
class PairingCodeGuard;
class PayloadsRestClient;
class QJSEngine;
class QQmlEngine;
class ServiceAppContext;
class ServiceAssets;
class ServiceAuth;
class ServiceDishImages;
class ServiceDisplayScale;
class ServiceImageCache;
class ServicePairing;
class ServicePayloads;
class ServiceTerminals;
class ServiceZelborBuildConfig;
class ServiceZelborDebug;
class ServiceZelborDesign;
class SettingsPinGuard;
class ToolsEventBus;
class ToolsFigma;

// The collaborators of the view models, handed to each one as its `services` property
// (in QML: `services: ViewServices`). The app composes it once from its registry
// (fromRegistry); a test fills in only the members its view model uses, with real small
// objects, and leaves the rest null. A view model reads its collaborators from here and
// never from the registry.
class ViewServices : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  // No default: Qt 6.4 builds a default-constructible singleton with that constructor, not with
  // create(), and QML would get an empty one.
  explicit ViewServices(QObject* parent) : QObject(parent) {}
  // Every member from the app's registry; those not registered stay null.
  static ViewServices* fromRegistry(QObject* parent = nullptr);
  static ViewServices* create(QQmlEngine*, QJSEngine*) { return fromRegistry(); }

  ToolsEventBus* events = nullptr;
  ServiceAppContext* context = nullptr;
  ServiceDisplayScale* displayScale = nullptr;
  ServiceImageCache* images = nullptr;
  ServiceDishImages* dishImages = nullptr;
  ServiceTerminals* terminals = nullptr;
  ServicePairing* pairing = nullptr;
  ServiceAuth* auth = nullptr;
  ServicePayloads* payloads = nullptr;
  PayloadsRestClient* payloadsClient = nullptr;
  PairingCodeGuard* pairingCodeGuard = nullptr;
  SettingsPinGuard* settingsPinGuard = nullptr;
  ServiceZelborDesign* design = nullptr;
  ServiceZelborDebug* debug = nullptr;
  ServiceZelborBuildConfig* buildConfig = nullptr;
  ServiceAssets* assets = nullptr;
  ToolsFigma* figma = nullptr;
  LimitedConsoleOutput* consoleLog = nullptr;
  LimitedFileOutput* fileLog = nullptr;
};
