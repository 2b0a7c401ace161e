/*
 * Grabs the window on a repeating timer and writes it to one file, replacing the previous picture
 * each time.
 */
#include "app/ScreenSnapshots.h"

#include "support/libs/logger/Log.h"

#include <QImage>
#include <QQuickWindow>
#include <QSaveFile>

ScreenSnapshots::ScreenSnapshots(QQuickWindow& window, QString path) : window_(window), path_(std::move(path)) {
  logI(QStringLiteral("Снимок экрана каждые [%1] мс в файл [%2]").arg(periodMs).arg(path_));
  timer_.setInterval(periodMs);
  connect(&timer_, &QTimer::timeout, this, &ScreenSnapshots::save);
  timer_.start();
}

QString ScreenSnapshots::configuredPath() {
  return qEnvironmentVariable("GUEST_DISPLAY_SNAPSHOT");
}

void ScreenSnapshots::save() {
  const QImage image = window_.grabWindow();
  // Written whole and then renamed, so a viewer never reads half a picture.
  QSaveFile file(path_);
  // The checks run left to right and stop at the first failure, so commit() replaces the old file
  // only after a complete write.
  if (image.isNull() || !file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit()) {
    logE(QStringLiteral("Снимок экрана не сохранён [%1]: %2").arg(path_, file.errorString()));
    // The first failure ends the snapshots for good, which keeps the same error from being logged
    // every 2 seconds.
    timer_.stop();
  }
}
