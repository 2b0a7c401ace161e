#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

class QQuickWindow;

// Saves the window to a PNG file at a fixed period, so a display running without a
// screen (offscreen) can still be watched, and beside it what is drawn on it as JSON
// (screen.items.json for screen.png, the items of SceneItems), so its figures can be read
// off a display nobody can see. Off unless GUEST_DISPLAY_SNAPSHOT names a file.
class ScreenSnapshots : public QObject {
  Q_OBJECT

 public:
  static constexpr int periodMs = 2000;

  ScreenSnapshots(QQuickWindow& window, QString path);
  // The file from GUEST_DISPLAY_SNAPSHOT, empty when off.
  static QString configuredPath();
  // Where the items of that picture go: its name with ".items.json" for ".png".
  static QString itemsPath(const QString& picturePath);

 private:
  void save();

  QQuickWindow& window_;
  QString path_;
  QString itemsPath_;
  QTimer timer_;
};
