#pragma once

#include "support/libs/json/JsonReader.h"
#include "support/libs/logger/LogLevel.h"
#include "support/libs/time/Iso8601.h"
#include "support/utils/Clock.h"

#include <QByteArray>
#include <QString>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

struct AppContext;
class QNetworkAccessManager;
class QNetworkReply;

// Ships the log to the log-aggregation service (Loki push API): every event the logger
// hands over waits here (at most 1000 before each append) and every five minutes all of
// them go as one stream labelled with the display and the order on screen. One push at a
// time; the timer is armed again when a push has finished, failed or timed out. Events
// lost to the bound or to a refused push are counted, and the next push carries one line
// that says how many and from when to when. An event goes under the labels of its first
// push for good: a push the service stored after the display gave up on it is sent again
// as the same stream, so the service keeps each line once.
class ServiceLogSender {
 public:
  using Event = std::shared_ptr<const LogEvent>;
  using Batch = std::vector<Event>;

  static constexpr int maxPending = 1000;
  // Bytes of message and error text the pending events may hold: with long entries the
  // count alone would allow about 14 MB.
  static constexpr qsizetype maxPendingBytes = 2 * 1024 * 1024;
  static constexpr std::chrono::seconds pushPeriod{300};
  static constexpr std::chrono::seconds pushTimeout{30};
  static constexpr std::chrono::seconds maxAge{86400};
  static constexpr std::chrono::seconds longestServiceWait{3600};
  // Loki refuses a whole push with a label value over 2048 bytes.
  static constexpr qsizetype maxLabelValueBytes = 1024;
  static constexpr std::chrono::seconds flushLimit{2};

  // What the stream is labelled with: the display's terminal id and the context on screen
  // (none when nothing is shown). Given by the app's wiring, which knows where they live.
  struct LabelSource {
    std::function<QString()> terminalId;
    std::function<const AppContext*()> context;
  };

  explicit ServiceLogSender(Clock& clock = Clock::current(), LabelSource labels = {});
  ~ServiceLogSender();

  void addLog(const LogEvent& event);
  // Arms the timer; called once when the home screen starts.
  void init();
  // Without a delay the push period (300 s unless the deployment says otherwise).
  void updateTimer(std::optional<std::chrono::seconds> delay = std::nullopt);
  void sendLogs();
  // At a clean end: pushes what is pending (after a push in flight), waiting at most this long.
  void flush(std::chrono::milliseconds limit = flushLimit);

  Json getBody(const Batch& batch) const;
  Json getStream(const Batch& batch) const;
  Json getStreamLabels() const;
  // A label value as the service takes it: at most maxLabelValueBytes of UTF-8, whole characters.
  static std::string labelValue(const std::string& value);
  static Json logsToJson(const Batch& batch);

  // The instant in "... oldest acceptable timestamp is: <ISO 8601>" of a rejection.
  static std::optional<Instant> parseOldestAcceptableTimestamp(const QString& text);

  // Events lost since the last line that said so.
  int lostCount() const { return lost_.count; }
  int pendingCount() const { return static_cast<int>(pending_.size()); }
  qsizetype pendingBytes() const { return pendingBytes_; }
  Batch pendingEvents() const { return Batch(pending_.begin(), pending_.end()); }
  bool isPushing() const { return reply_ != nullptr; }
  bool isTimerArmed() const { return timer_ && timer_->isActive(); }

 private:
  struct Failure {
    QString text;
    int status = 0;  // 0: no answer
    QByteArray retryAfter;
  };

  struct Lost {
    int count = 0;
    std::chrono::system_clock::time_point first;
    std::chrono::system_clock::time_point last;
  };
  enum class Loss { Said, Counted };

  void removeOldLogs();
  template <class Predicate>
  size_t erasePending(Predicate predicate, Loss loss);
  void countLost(const LogEvent& event);
  // Logs the "dropped N log lines" line, which joins the pending events, and starts counting anew.
  void sayLost();
  void dropOldestPending();
  void onPushFinished(const Batch& batch);
  void onPushTimedOut();
  void onSuccessLogSend(const Batch& batch);
  void onErrorLogSend(const Failure& failure, const Batch& batch);
  // Drops pending events older than the service accepts; false when there is no usable time.
  bool removeLogsOlderThanAcceptableTime(const QString& text);
  int removeBatch(const Batch& batch, Loss loss);
  std::chrono::seconds waitAsked(const QByteArray& retryAfter) const;
  QByteArray authorization() const;
  // The labels each event of the batch goes under: the ones of its first push, else the
  // current ones, which it keeps from now on.
  void labelBatch(const Batch& batch);
  void waitForPush(SteadyTime deadline);

  Clock& clock_;
  LabelSource labels_;
  std::chrono::seconds period_ = pushPeriod;
  std::deque<Event> pending_;
  qsizetype pendingBytes_ = 0;
  Lost lost_;
  int appended_ = 0;
  bool sayingLost_ = false;
  std::unique_ptr<ClockTimer> timer_;
  std::unique_ptr<ClockTimer> timeout_;
  std::unique_ptr<QNetworkAccessManager> network_;
  QNetworkReply* reply_ = nullptr;
  Batch batch_;
  std::unordered_map<const LogEvent*, std::shared_ptr<const Json>> labelsOf_;
};
