#pragma once

#include <QSize>

class QQmlApplicationEngine;
class QQuickWindow;

// The display's root view loaded into `engine` as the display sets it up (module, image
// providers), failing the test on any QML warning, in a plain window of `size`. Null when the
// view does not load; the caller waits for the window as its test needs (exposed or active).
QQuickWindow* loadMainWindow(QQmlApplicationEngine& engine, QSize size);
