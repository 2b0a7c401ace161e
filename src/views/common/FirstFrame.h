#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>

// Becomes shown once the window has presented its first frame, told on the window's own
// thread (the frame may be swapped on the render thread). What the first frame does not draw
// is built then, while the display still waits for its first order.
class FirstFrame : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickWindow* window READ window WRITE setWindow NOTIFY windowChanged)
  Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)

 public:
  explicit FirstFrame(QObject* parent = nullptr);
  ~FirstFrame() override;

  QQuickWindow* window() const;
  void setWindow(QQuickWindow* window);
  bool shown() const { return shown_; }

 signals:
  void windowChanged();
  void shownChanged();

 private:
  void onFrameSwapped();

  QPointer<QQuickWindow> window_;
  QMetaObject::Connection swapped_;
  bool shown_ = false;
};
