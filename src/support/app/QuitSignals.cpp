/*
 * Turns console events and POSIX signals into QCoreApplication::quit(). On Windows a console
 * handler queues the quit directly. Elsewhere the signal handler writes the signal number as one
 * byte into a socket pair, a QSocketNotifier sees it in the event loop, and onSignalRead() looks
 * it up in kHandled to quit or only log. Platform installs the handlers on construction and takes
 * them back on destruction.
 */
#include "support/app/QuitSignals.h"

#include <QCoreApplication>

#ifdef Q_OS_WIN
#include <windows.h>

struct QuitSignals::Platform {
  static BOOL WINAPI onConsoleEvent(DWORD) {
    // Runs on a thread of its own: hand the quit to the event loop.
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
    // TRUE marks the event as handled, so Ctrl-C does not reach the default handler, which would
    // end the process.
    return TRUE;
  }
  Platform() { SetConsoleCtrlHandler(&Platform::onConsoleEvent, TRUE); }
  ~Platform() { SetConsoleCtrlHandler(&Platform::onConsoleEvent, FALSE); }
};

#else
#include "support/libs/logger/Log.h"

#include <QSocketNotifier>
#include <array>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int signalPipe[2] = {-1, -1};

void onSignal(int number) {
  const auto byte = static_cast<unsigned char>(number);
  // Only async-signal-safe calls here: the event loop reads the byte.
  [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
}

struct Handled {
  int number;
  const char* name;
  bool quits;
};

// SIGHUP (the terminal or session went away) ends the display like SIGTERM. The others
// would kill it without a word by default: they are logged and ignored.
constexpr std::array kHandled{Handled{SIGINT, "SIGINT", true},    Handled{SIGTERM, "SIGTERM", true},
                              Handled{SIGHUP, "SIGHUP", true},    Handled{SIGUSR1, "SIGUSR1", false},
                              Handled{SIGUSR2, "SIGUSR2", false}, Handled{SIGALRM, "SIGALRM", false},
                              Handled{SIGPIPE, "SIGPIPE", false}};

const Handled* handledOf(int number) {
  for (const Handled& handled : kHandled) {
    if (handled.number == number) return &handled;
  }
  return nullptr;
}

// Takes one byte per activation; if more signals are waiting, the socket stays readable and the
// notifier fires again.
void onSignalRead() {
  unsigned char byte = 0;
  if (::read(signalPipe[0], &byte, 1) != 1) return;
  const Handled* handled = handledOf(byte);
  if (!handled) return;
  if (handled->quits) {
    logI(QStringLiteral("Получен сигнал %1, завершаем работу").arg(QLatin1String(handled->name)));
    QCoreApplication::quit();
    return;
  }
  logI(QStringLiteral("Получен сигнал %1, игнорируем").arg(QLatin1String(handled->name)));
}
}  // namespace

struct QuitSignals::Platform {
  std::unique_ptr<QSocketNotifier> notifier;
  std::array<struct sigaction, kHandled.size()> previous{};

  explicit Platform(QObject* owner) {
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0) return;
    notifier = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(notifier.get(), &QSocketNotifier::activated, owner, [] { onSignalRead(); });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    // Installed last, when signalPipe is ready for onSignal(); previous[i] keeps the old action of
    // kHandled[i] for the destructor.
    for (size_t i = 0; i < kHandled.size(); ++i) sigaction(kHandled[i].number, &action, &previous[i]);
  }

  ~Platform() {
    if (!notifier) return;
    // The old actions come back before the sockets close, so a signal arriving later cannot write
    // to a closed or reused descriptor.
    for (size_t i = 0; i < kHandled.size(); ++i) sigaction(kHandled[i].number, &previous[i], nullptr);
    notifier.reset();
    ::close(signalPipe[0]);
    ::close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
  }
};
#endif

#ifdef Q_OS_WIN
QuitSignals::QuitSignals(QObject* parent) : QObject(parent), platform_(std::make_unique<Platform>()) {}
#else
QuitSignals::QuitSignals(QObject* parent) : QObject(parent), platform_(std::make_unique<Platform>(this)) {}
#endif

// Defined here, where Platform is complete, as unique_ptr needs to delete it.
QuitSignals::~QuitSignals() = default;
