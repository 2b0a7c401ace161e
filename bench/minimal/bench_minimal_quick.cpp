// The smallest Qt Quick app the display can be held against: a full-screen window with one
// text, linked with the same Qt modules, no services, no pictures. The start-up, memory
// and idle figures of bench/README.md are ratios against this program run beside the
// display.
//
//   bench_minimal_quick [--exit-on-first-frame] [--size WxH]
//
// --exit-on-first-frame prints the moment of the first presented frame and ends the
// process there (bench/scripts/startup.py measures process start to that moment); otherwise it stays idle until
// SIGTERM. --size shows a window of that size instead of the full screen.
#include "bench/common/FirstFrameStamp.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const char* kView = R"(
import QtQuick
import QtQuick.Window

Window {
    visible: true
    visibility: Window.FullScreen
    width: 1024
    height: 768
    color: "white"
    title: "Minimal"

    Text {
        anchors.centerIn: parent
        text: "Добро пожаловать"
        font.pixelSize: 48
    }
}
)";

}  // namespace

int main(int argc, char** argv) {
  bool exitOnFirstFrame = false;
  QSize size;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--exit-on-first-frame") == 0) {
      exitOnFirstFrame = true;
    } else if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc) {
      int w = 0, h = 0;
      if (std::sscanf(argv[++i], "%dx%d", &w, &h) != 2 || w < 16 || h < 16 || w > 8192 || h > 8192) {
        std::fprintf(stderr, "bad --size, expected WxH\n");
        return 1;
      }
      size = QSize(w, h);
    } else {
      std::fprintf(stderr, "usage: %s [--exit-on-first-frame] [--size WxH]\n", argv[0]);
      return 1;
    }
  }
  QGuiApplication application(argc, argv);
  QQmlApplicationEngine engine;
  engine.loadData(kView);
  auto* window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
  if (!window) return 1;
  if (size.isValid()) {
    window->setVisibility(QWindow::Windowed);
    window->resize(size);
  }
  if (exitOnFirstFrame) {
    // Nothing after the first frame belongs to the measurement, teardown included.
    QObject::connect(window, &QQuickWindow::frameSwapped, [] {
      printFirstFrameStamp();
      std::fflush(nullptr);
      std::_Exit(0);
    });
  }
  return application.exec();
}
