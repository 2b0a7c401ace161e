#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

class QQuickWindow;

// Saves the window to a PNG file at a fixed period, so a display running without a
// screen (offscreen) can still be watched. Off unless GUEST_DISPLAY_SNAPSHOT names a file.
class ScreenSnapshots : public QObject {
  Q_OBJECT

 public:
  static constexpr int periodMs = 2000;

  ScreenSnapshots(QQuickWindow& window, QString path);
  // The file from GUEST_DISPLAY_SNAPSHOT, empty when off.
  static QString configuredPath();

 private:
  void save();

  QQuickWindow& window_;
  QString path_;
  QTimer timer_;
};
