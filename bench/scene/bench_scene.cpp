// The display's screen without the display: a static QML scene made from what
// "guest-display-cli render --items" saw on the screen (its texts with the fonts, sizes,
// colours and places drawn, and its pictures, icons and codes, cut from the render at the
// size drawn), loaded by a program that has no services, no bus, no view models and no
// broker. Start-up and memory of the display are held against it, to split what the
// screen's content costs from what the display's architecture costs.
//
//   bench_scene --make ITEMS.json SHOT.png OUTDIR   writes OUTDIR/scene.qml and its pictures
//   bench_scene OUTDIR/scene.qml [--exit-on-first-frame]
//
// --exit-on-first-frame prints the moment of the first presented frame and ends there, as
// bench_minimal_quick does.
#include "bench/common/FirstFrameStamp.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QUrl>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

QString quoted(const QString& text) {
  QString escaped = text;
  escaped.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\"")).replace(u'\n', QStringLiteral("\\n"));
  return u'"' + escaped + u'"';
}

QString box(const QJsonObject& item) {
  return QStringLiteral("x: %1; y: %2; width: %3; height: %4")
      .arg(item["x"].toInt())
      .arg(item["y"].toInt())
      .arg(item["w"].toInt())
      .arg(item["h"].toInt());
}

// A text cut away entirely by its clip draws nothing on the screen.
bool hidden(const QJsonObject& item) {
  const QJsonArray glyphs = item["glyphs"].toArray();
  return item["clipped"].toBool() && glyphs.size() == 4 && glyphs[2].toInt() == 0 && glyphs[3].toInt() == 0;
}

int make(const QString& itemsPath, const QString& shotPath, const QString& outDir) {
  QFile file(itemsPath);
  if (!file.open(QIODevice::ReadOnly)) return std::fprintf(stderr, "cannot read %s\n", qPrintable(itemsPath)), 1;
  const QJsonArray items = QJsonDocument::fromJson(file.readAll()).array();
  const QImage shot(shotPath);
  if (shot.isNull()) return std::fprintf(stderr, "cannot read %s\n", qPrintable(shotPath)), 1;
  QDir().mkpath(outDir);
  QString qml = QStringLiteral("import QtQuick\nimport QtQuick.Window\n\nWindow {\n    visible: true\n"
                               "    visibility: Window.FullScreen\n    width: %1\n    height: %2\n    color: \"%3\"\n")
                    .arg(shot.width())
                    .arg(shot.height())
                    .arg(shot.pixelColor(0, 0).name());
  int pictures = 0, texts = 0;
  for (const QJsonValue& value : items) {
    const QJsonObject item = value.toObject();
    const QString kind = item["kind"].toString();
    if (kind == u"text") {
      if (hidden(item) || item["text"].toString().isEmpty()) continue;
      qml += QStringLiteral("    Text { %1; text: %2; textFormat: Text.PlainText; wrapMode: Text.Wrap; elide: Text.ElideRight; "
                            "color: \"%3\"; font.family: %4; font.pixelSize: %5; font.bold: %6 }\n")
                 .arg(box(item), quoted(item["text"].toString()), item["color"].toString(),
                      quoted(item["fontUsed"].toString()), QString::number(std::max(1, item["px"].toInt())),
                      item["bold"].toBool() ? QStringLiteral("true") : QStringLiteral("false"));
      ++texts;
    } else if (kind == u"image" || kind == u"icon" || kind == u"code") {
      const QRect rect(item["x"].toInt(), item["y"].toInt(), item["w"].toInt(), item["h"].toInt());
      const QRect onScreen = rect.intersected(shot.rect());
      if (onScreen.isEmpty()) continue;
      const QString name = QStringLiteral("picture-%1.png").arg(pictures++);
      shot.copy(onScreen).save(QDir(outDir).filePath(name));
      qml += QStringLiteral("    Image { x: %1; y: %2; width: %3; height: %4; source: \"%5\"; asynchronous: true }\n")
                 .arg(onScreen.x())
                 .arg(onScreen.y())
                 .arg(onScreen.width())
                 .arg(onScreen.height())
                 .arg(name);
    }
  }
  qml += QStringLiteral("}\n");
  QFile out(QDir(outDir).filePath(QStringLiteral("scene.qml")));
  if (!out.open(QIODevice::WriteOnly)) return std::fprintf(stderr, "cannot write the scene\n"), 1;
  out.write(qml.toUtf8());
  std::printf("scene: %d texts, %d pictures\n", texts, pictures);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::strcmp(argv[1], "--make") == 0) {
    // Making the scene shows nothing.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    return make(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4]));
  }
  const bool exitOnFirstFrame = argc == 3 && std::strcmp(argv[2], "--exit-on-first-frame") == 0;
  if (argc != 2 && !exitOnFirstFrame) {
    std::fprintf(stderr, "usage: %s --make ITEMS.json SHOT.png OUTDIR | %s SCENE.qml [--exit-on-first-frame]\n", argv[0], argv[0]);
    return 1;
  }
  QGuiApplication application(argc, argv);
  QQmlApplicationEngine engine;
  engine.load(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[1])));
  auto* window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
  if (!window) return 1;
  if (exitOnFirstFrame) {
    QObject::connect(window, &QQuickWindow::frameSwapped, [] {
      printFirstFrameStamp();
      std::fflush(nullptr);
      std::_Exit(0);
    });
  }
  return application.exec();
}
