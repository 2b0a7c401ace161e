#pragma once

#include <QString>
#include <QUrl>

class QQmlEngine;

// The GuestDisplay QML module compiled into the application library.
class QmlModule {
 public:
  static constexpr const char* uri = "GuestDisplay";

  // Registers the module's C++ types; call once before the first engine loads a view.
  static void registerTypes();
  // The import path under which the engine finds the module's qmldir in the resources.
  static QString importPath() { return QStringLiteral("qrc:/qt/qml"); }
  // What every engine that shows the module's views needs: the import path and the
  // image providers, which take their services from the engine's ViewServices (so the app's
  // services are registered first).
  static void setUpEngine(QQmlEngine& engine);
  // A file of the module, e.g. "views/Main.qml".
  static QUrl fileUrl(const QString& path);
};
