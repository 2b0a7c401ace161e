#pragma once

#include <QList>
#include <QString>

class Config;
class QScreen;
class QWindow;

// The screen facing the guest when a terminal has two attached: the output is named by
// GUEST_DISPLAY_SCREEN or the "screen" deployment setting (as the platform names it, e.g.
// "HDMI-1"); without a name the primary screen is used.
class GuestScreen {
 public:
  static constexpr const char* environmentVariable = "GUEST_DISPLAY_SCREEN";

  static QString wantedName(const Config& config);
  // The screen the window will show on: the wanted one if there is one of that name, else
  // the primary screen (nullptr without any screen).
  static QScreen* target(const QString& wanted);
  // The screen of that name (case does not matter), or nullptr.
  static QScreen* find(const QString& name, const QList<QScreen*>& screens);
  // Shows the window full screen on the wanted screen and logs the screen it is on; an
  // unknown name is logged with the names there are, and the window stays where it is.
  static void place(QWindow& window, const QString& wanted);
};
