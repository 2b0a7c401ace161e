#include "support/libs/amqp/AmqpWakeup.h"

#include <algorithm>

#if defined(_WIN32)
#include <winsock2.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#endif

#if defined(_WIN32)

namespace {
// Without a descriptor to wake on, commands are looked at this often.
constexpr std::chrono::milliseconds kWindowsSlice{50};
}  // namespace

AmqpWakeup::AmqpWakeup() = default;
AmqpWakeup::~AmqpWakeup() = default;

void AmqpWakeup::wake() {}

AmqpWakeup::Reason AmqpWakeup::wait(int socket, std::chrono::milliseconds timeout) {
  const auto slice = std::min(timeout, kWindowsSlice);
  fd_set readable;
  FD_ZERO(&readable);
  FD_SET(static_cast<SOCKET>(socket), &readable);
  timeval tv{static_cast<long>(slice.count() / 1000), static_cast<long>((slice.count() % 1000) * 1000)};
  const int ready = ::select(0, &readable, nullptr, nullptr, &tv);
  if (ready != 0) return Reason::Readable;
  return slice < timeout ? Reason::Woken : Reason::TimedOut;
}

#else

AmqpWakeup::AmqpWakeup() {
  int ends[2];
  if (::pipe(ends) != 0) return;
  for (int end : ends) {
    ::fcntl(end, F_SETFL, ::fcntl(end, F_GETFL) | O_NONBLOCK);
    ::fcntl(end, F_SETFD, FD_CLOEXEC);
  }
  readEnd_ = ends[0];
  writeEnd_ = ends[1];
}

AmqpWakeup::~AmqpWakeup() {
  if (readEnd_ >= 0) ::close(readEnd_);
  if (writeEnd_ >= 0) ::close(writeEnd_);
}

void AmqpWakeup::wake() {
  if (writeEnd_ < 0) return;
  const char byte = 1;
  // A full pipe already holds a wake-up: nothing is lost when the write fails.
  [[maybe_unused]] const auto written = ::write(writeEnd_, &byte, 1);
}

AmqpWakeup::Reason AmqpWakeup::wait(int socket, std::chrono::milliseconds timeout) {
  pollfd fds[2] = {{socket, POLLIN, 0}, {readEnd_, POLLIN, 0}};
  const nfds_t count = readEnd_ >= 0 ? 2 : 1;
  // Without a pipe (it could not be made) commands are looked at every 100 ms, as a slice.
  const auto limit = readEnd_ >= 0 ? timeout : std::min(timeout, std::chrono::milliseconds(100));
  int ready = -1;
  do {
    ready = ::poll(fds, count, static_cast<int>(limit.count()));
  } while (ready < 0 && errno == EINTR);
  if (count == 2 && (fds[1].revents & POLLIN)) {
    char drain[64];
    while (::read(readEnd_, drain, sizeof drain) > 0) {
    }
    return Reason::Woken;
  }
  // An error or a hang-up on the socket is for the library to read and report.
  if (ready != 0) return Reason::Readable;
  return limit < timeout ? Reason::Woken : Reason::TimedOut;
}

#endif
