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

// Full screen for a window manager that answers the request, and the screen's geometry set
// by hand for a session without one (the window would keep its first size). The state is
// entered again: some platforms (offscreen) size a full-screen window only as it enters it.
void fill(QWindow& window, QScreen& screen) {
  if (window.geometry() == screen.geometry() && window.visibility() == QWindow::FullScreen) return;
  window.setWindowStates(Qt::WindowNoState);
  window.setGeometry(screen.geometry());
  window.showFullScreen();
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

GuestScreen::GuestScreen(QWindow& window, QString wanted) : window_(window), home_(std::move(wanted)) {
  place(window_, home_);
  if (home_.isEmpty() && window_.screen()) home_ = window_.screen()->name();
  follow(window_.screen());
  // Queued: a screen that goes is still listed while its signal runs, and Qt moves the
  // window off it only afterwards.
  for (auto signal : {&QGuiApplication::screenAdded, &QGuiApplication::screenRemoved, &QGuiApplication::primaryScreenChanged})
    screens_ << connect(qGuiApp, signal, this, &GuestScreen::replace, Qt::QueuedConnection);
}

GuestScreen::~GuestScreen() = default;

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
      logE(QStringLiteral("Экран [%1] не найден, есть: %2").arg(wanted, screenNames(screens)));
    } else if (target != window.screen()) {
      moveFullScreen(window, *target);
    }
  }
  if (QScreen* current = window.screen()) {
    fill(window, *current);
    logI(QStringLiteral("Экран: ") + describe(*current) + QStringLiteral(" из ") + screenNames(screens));
  }
}

void GuestScreen::follow(QScreen* screen) {
  if (screen == followed_ && screen) return;
  disconnect(geometry_);
  followed_ = screen;
  if (!screen) return;
  geometry_ = connect(screen, &QScreen::geometryChanged, this, [this] {
    if (!followed_ || window_.screen() != followed_) return;
    logI(QStringLiteral("Экран ") + describe(*followed_) + QStringLiteral(" изменил размер, окно следует за ним"));
    fill(window_, *followed_);
  });
}

void GuestScreen::replace() {
  const QList<QScreen*> screens = QGuiApplication::screens();
  QScreen* home = find(home_, screens);
  QScreen* target = home ? home : QGuiApplication::primaryScreen();
  if (!target) return;
  const bool moved = window_.screen() != target || followed_ != target;
  if (moved) {
    if (home) logI(QStringLiteral("Экран [%1] снова подключён, окно на нём: %2").arg(home_, describe(*target)));
    else logE(QStringLiteral("Экран [%1] отключён, окно на основном экране: %2 из %3").arg(home_, describe(*target), screenNames(screens)));
    if (window_.screen() != target) moveFullScreen(window_, *target);
    follow(target);
  }
  fill(window_, *target);
}
