/*
 * Connects the warning check before it loads the view, so warnings raised during the load already
 * fail the test.
 */
#include "tests/common/MainWindow.h"

#include "tests/common/QmlWarnings.h"
#include "views/QmlModule.h"

#include <QQmlApplicationEngine>
#include <QQuickWindow>

QQuickWindow* loadMainWindow(QQmlApplicationEngine& engine, QSize size) {
  QmlModule::registerTypes();
  failOnQmlWarnings(engine);
  QmlModule::setUpEngine(engine);
  engine.load(QmlModule::fileUrl(QStringLiteral("views/Main.qml")));
  if (engine.rootObjects().isEmpty()) return nullptr;
  // The engine owns its root objects, so the window is gone once the engine is.
  auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
  if (!window) return nullptr;
  window->setVisibility(QWindow::Windowed);
  window->resize(size);
  return window;
}
