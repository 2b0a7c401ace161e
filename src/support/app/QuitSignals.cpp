/*
 * Brings stop requests into the event loop, where QCoreApplication::quit ends it. Windows queues
 * the call from the console handler; elsewhere the signal handler writes a byte to a socket pair
 * and a notifier on the other end reads it.
 */
#include "support/app/QuitSignals.h"

#include <QCoreApplication>

#ifdef Q_OS_WIN
#include <windows.h>

struct QuitSignals::Platform {
  static BOOL WINAPI onConsoleEvent(DWORD) {
    // Runs on a thread of its own: hand the quit to the event loop.
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
    // Marks the event as handled, so the next handler in the list is not called.
    return TRUE;
  }
  Platform() { SetConsoleCtrlHandler(&Platform::onConsoleEvent, TRUE); }
  ~Platform() { SetConsoleCtrlHandler(&Platform::onConsoleEvent, FALSE); }
};

#else
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// Global because a signal handler receives nothing but the signal number.
int signalPipe[2] = {-1, -1};

void onSignal(int) {
  const char byte = 1;
  // Only async-signal-safe calls here: the event loop reads the byte.
  [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
}
}  // namespace

struct QuitSignals::Platform {
  std::unique_ptr<QSocketNotifier> notifier;
  struct sigaction previousInt {};
  struct sigaction previousTerm {};

  explicit Platform(QObject* owner) {
    // On failure no handler is installed, and the null notifier tells the destructor that there is
    // nothing to undo.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0) return;
    notifier = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(notifier.get(), &QSocketNotifier::activated, owner, [] {
      char byte = 0;
      [[maybe_unused]] const auto read = ::read(signalPipe[0], &byte, 1);
      QCoreApplication::quit();
    });
    // Installed last, once the pair and its notifier can take the byte.
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls are restarted where possible instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, &previousInt);
    sigaction(SIGTERM, &action, &previousTerm);
  }

  ~Platform() {
    if (!notifier) return;
    // The old handlers return before the descriptors close, so a late signal cannot write to a
    // closed or reused one.
    sigaction(SIGINT, &previousInt, nullptr);
    sigaction(SIGTERM, &previousTerm, nullptr);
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

// Defined here because unique_ptr needs the complete Platform to delete it.
QuitSignals::~QuitSignals() = default;
