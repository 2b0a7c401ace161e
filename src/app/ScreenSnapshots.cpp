/*
 * On each timer tick grabs the window and writes two files: the picture as PNG, then its scene
 * items as JSON. The constructor starts the timer, which drives save() until a failed save stops
 * it. Both files go through writeWhole, so a failed write leaves the earlier file in place.
 */
#include "app/ScreenSnapshots.h"

#include "app/SceneItems.h"
#include "support/libs/logger/Log.h"

#include <QImage>
#include <QQuickWindow>
#include <QSaveFile>
#include <functional>

namespace {

// Written whole and then renamed, so a reader never reads half a file.
bool writeWhole(const QString& path, const std::function<bool(QIODevice&)>& write, QString& error) {
  QSaveFile file(path);
  // A failed open or write skips commit(), and QSaveFile then drops its temporary file without
  // touching the target.
  const bool written = file.open(QIODevice::WriteOnly) && write(file) && file.commit();
  if (!written) error = file.errorString();
  return written;
}

}  // namespace

ScreenSnapshots::ScreenSnapshots(QQuickWindow& window, QString path)
    : window_(window), path_(std::move(path)), itemsPath_(itemsPath(path_)) {
  logI(QStringLiteral("Снимок экрана каждые [%1] мс в файл [%2], его элементы в [%3]").arg(periodMs).arg(path_, itemsPath_));
  timer_.setInterval(periodMs);
  connect(&timer_, &QTimer::timeout, this, &ScreenSnapshots::save);
  timer_.start();
}

QString ScreenSnapshots::configuredPath() {
  return qEnvironmentVariable("GUEST_DISPLAY_SNAPSHOT");
}

QString ScreenSnapshots::itemsPath(const QString& picturePath) {
  // The suffix check ignores case: screen.PNG gives screen.items.json, while a path without the
  // suffix, such as shot, gives shot.items.json.
  const QString stem = picturePath.endsWith(u".png", Qt::CaseInsensitive) ? picturePath.chopped(4) : picturePath;
  return stem + QStringLiteral(".items.json");
}

void ScreenSnapshots::save() {
  const QImage image = window_.grabWindow();
  // A non-empty error doubles as the stop flag: with a null image neither file is written.
  QString error = image.isNull() ? QStringLiteral("the window gave no picture") : QString();
  // The items of the same frame: nothing runs between the grab and the walk.
  const QByteArray items = QByteArray::fromStdString(SceneItems::collect(window_, window_.devicePixelRatio()).dump(2)) + '\n';
  const bool saved = error.isEmpty() &&
                     writeWhole(path_, [&](QIODevice& file) { return image.save(&file, "PNG"); }, error) &&
                     writeWhole(itemsPath_, [&](QIODevice& file) { return file.write(items) == items.size(); }, error);
  if (!saved) {
    logE(QStringLiteral("Снимок экрана не сохранён [%1]: %2").arg(path_, error));
    // One failure ends the snapshots for this object's life, so the error is logged once and not
    // every two seconds.
    timer_.stop();
  }
}
