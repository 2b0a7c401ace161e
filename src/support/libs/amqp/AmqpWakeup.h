#pragma once

#include <chrono>

// Lets the protocol thread sleep on its socket until a frame arrives, a timeout passes or
// another thread has work for it. Where the platform offers a pipe the wait is cut short
// by wake(); elsewhere the wait is capped at a short slice, so a command waits at most
// that long.
class AmqpWakeup {
 public:
  enum class Reason { Readable, Woken, TimedOut };

  AmqpWakeup();
  ~AmqpWakeup();
  AmqpWakeup(const AmqpWakeup&) = delete;
  AmqpWakeup& operator=(const AmqpWakeup&) = delete;

  // Any thread.
  void wake();
  // Protocol thread: waits for the socket to become readable, a wake() (also one that came
  // before the call) or the timeout.
  Reason wait(int socket, std::chrono::milliseconds timeout);

 private:
  int readEnd_ = -1;
  int writeEnd_ = -1;
};
