#pragma once

#include <QString>

// The service screen's stored switches: the debug icon, file logging, the slow-request
// emulation and the design built from the default configuration only.
class ServiceZelborDebug {
 public:
  // The longest delay the emulation accepts (ten minutes); a larger value switches it off.
  static constexpr int kMaxSlowRequestsMs = 600000;

  // The debug icon stays hidden while the lock is set (from creation until start-up ends).
  bool isDebugEnabled() const;
  void setDebugEnabled(bool value);
  void clearLock() { locked_ = false; }

  bool isSavedLogsInFile() const;
  // Stores the negation and switches the log file output to it.
  void switchSavedLogsInFile();

  bool isSlowRequests() const;
  void setSlowRequests(bool value);
  QString getSlowRequestsUrl() const;
  void setSlowRequestsUrl(const QString& text);
  QString getSlowRequestsMs() const;
  void setSlowRequestsMs(const QString& text);
  // Hands the stored values to the request log's emulation: on only with the switch on, a
  // filter and a whole number of milliseconds from 1 to kMaxSlowRequestsMs. Runs only from
  // the setters, so after a restart the emulation stays off until a value changes.
  void updateSlowRequests();

  bool isUseDefaultConfig() const;
  // Stores the switch, rebuilds the design and posts EventDesignUpdate.
  void setUseDefaultConfig(bool value);

  // The delay of a typed milliseconds text, 0 when it is not a whole number in range.
  static int parseSlowRequestsMs(const QString& text);

 private:
  bool locked_ = true;
};
