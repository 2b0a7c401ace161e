/*
 * Chooses the output for the guest's window and moves the window there. wantedName() settles the
 * name, target() turns it into a screen before a window exists, and place() applies it to the
 * finished window, moving it only when it is on another screen.
 */
#include "app/GuestScreen.h"

#include "branding/config/Config.h"
#include "support/libs/logger/Log.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

namespace {

QString screenNames(const QList<QScreen*>& screens) {
  QStringList names;
  for (const QScreen* screen : screens) names << u'[' + screen->name() + u']';
  return names.join(QStringLiteral(", "));
}

QString describe(const QScreen& screen) {
  return QStringLiteral("[%1] [%2x%3]").arg(screen.name()).arg(screen.size().width()).arg(screen.size().height());
}

// A window that is already full screen keeps its output on X11; shown again it goes where
// it is placed.
void moveFullScreen(QWindow& window, QScreen& target) {
  window.hide();
  window.setScreen(&target);
  // Screen geometry is in desktop coordinates: a screen to the right of one 1920 wide starts at x
  // = 1920, so this puts the window on the target before it goes full screen.
  window.setGeometry(target.geometry());
  window.showFullScreen();
}

}  // namespace

QString GuestScreen::wantedName(const Config& config) {
  // Trimmed before the test, so a variable of blanks counts as unset and the deployment setting
  // applies.
  const QString fromEnvironment = qEnvironmentVariable(environmentVariable).trimmed();
  return fromEnvironment.isEmpty() ? config.screenName.trimmed() : fromEnvironment;
}

QScreen* GuestScreen::find(const QString& name, const QList<QScreen*>& screens) {
  for (QScreen* screen : screens)
    if (screen->name().compare(name, Qt::CaseInsensitive) == 0) return screen;
  return nullptr;
}

QScreen* GuestScreen::target(const QString& wanted) {
  QScreen* named = wanted.isEmpty() ? nullptr : find(wanted, QGuiApplication::screens());
  return named ? named : QGuiApplication::primaryScreen();
}

void GuestScreen::place(QWindow& window, const QString& wanted) {
  const QList<QScreen*> screens = QGuiApplication::screens();
  if (!wanted.isEmpty()) {
    QScreen* target = find(wanted, screens);
    if (!target) {
      // Both values go in with one arg() call, so a "%2" inside the wanted name is not taken for a
      // placeholder.
      logE(QStringLiteral("Экран [%1] не найден, есть: %2").arg(wanted, screenNames(screens)));
    } else if (target != window.screen()) {
      moveFullScreen(window, *target);
    }
  }
  if (QScreen* current = window.screen()) logI(QStringLiteral("Экран: ") + describe(*current) + QStringLiteral(" из ") + screenNames(screens));
}
