#pragma once

#include <chrono>

// The connection's heartbeats, kept by the protocol thread instead of the library (which
// gives up after two silent intervals): a heartbeat goes out every half interval, and the
// broker counts as lost only after three whole intervals without a frame from it, so one
// late heartbeat and a slow one after it do not end the link.
class AmqpHeartbeat {
 public:
  using Time = std::chrono::steady_clock::time_point;
  static constexpr int kMissedIntervals = 3;

  // The negotiated interval; zero switches heartbeats off.
  void start(std::chrono::seconds interval, Time now) {
    interval_ = interval;
    lastReceived_ = lastSent_ = now;
  }
  bool isOn() const { return interval_.count() > 0; }
  std::chrono::seconds interval() const { return interval_; }

  void received(Time now) { lastReceived_ = now; }
  void sent(Time now) { lastSent_ = now; }
  bool sendDue(Time now) const { return isOn() && now - lastSent_ >= halfInterval(); }
  bool peerLost(Time now) const { return isOn() && now - lastReceived_ >= interval_ * kMissedIntervals; }
  // How long the thread may sleep before a heartbeat is due or the broker would count as lost.
  std::chrono::milliseconds untilNext(Time now) const {
    using std::chrono::milliseconds;
    const auto nextSend = lastSent_ + halfInterval();
    const auto lost = lastReceived_ + interval_ * kMissedIntervals;
    const auto next = nextSend < lost ? nextSend : lost;
    const auto left = std::chrono::duration_cast<milliseconds>(next - now);
    return left.count() > 0 ? left : milliseconds(0);
  }

 private:
  std::chrono::milliseconds halfInterval() const { return std::chrono::milliseconds(interval_) / 2; }

  std::chrono::seconds interval_{0};
  Time lastReceived_{};
  Time lastSent_{};
};
