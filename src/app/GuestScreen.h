#pragma once

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>

class Config;
class QScreen;
class QWindow;

// The screen facing the guest when a terminal has two attached: the output is named by
// GUEST_DISPLAY_SCREEN or the "screen" deployment setting (as the platform names it, e.g.
// "HDMI-1"); without a name the primary screen is used.
//
// The window is sized from its screen's geometry by the display itself, since a bare X
// session has no window manager to answer a request for full screen; it follows that
// screen's resizes. When its screen is unplugged the window goes to the primary screen, and
// back when the screen returns.
class GuestScreen : public QObject {
  Q_OBJECT

 public:
  static constexpr const char* environmentVariable = "GUEST_DISPLAY_SCREEN";

  // Places the window (as place() does) and keeps it on its screen from then on.
  GuestScreen(QWindow& window, QString wanted);
  ~GuestScreen() override;

  static QString wantedName(const Config& config);
  // The screen the window will show on: the wanted one if there is one of that name, else
  // the primary screen (nullptr without any screen).
  static QScreen* target(const QString& wanted);
  // The screen of that name (case does not matter), or nullptr.
  static QScreen* find(const QString& name, const QList<QScreen*>& screens);
  // Shows the window full screen, filling the wanted screen, and logs the screen it is on; an
  // unknown name is logged with the names there are, and the window fills the screen it is on.
  static void place(QWindow& window, const QString& wanted);

 private:
  // After a screen came or went: the window goes to the screen it belongs on.
  void replace();
  void follow(QScreen* screen);

  QWindow& window_;
  // The screen the window belongs on: the wanted one, else the one it was first shown on.
  QString home_;
  QPointer<QScreen> followed_;
  QMetaObject::Connection geometry_;
  QList<QMetaObject::Connection> screens_;
};
