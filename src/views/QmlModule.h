#pragma once

#include <QString>
#include <QUrl>

// The GuestDisplay QML module compiled into the application library.
class QmlModule {
 public:
  static constexpr const char* uri = "GuestDisplay";

  // Registers the module's C++ types; call once before the first engine loads a view.
  static void registerTypes();
  // The import path under which the engine finds the module's qmldir in the resources.
  static QString importPath() { return QStringLiteral("qrc:/qt/qml"); }
  // A file of the module, e.g. "views/Main.qml".
  static QUrl fileUrl(const QString& path);
};
