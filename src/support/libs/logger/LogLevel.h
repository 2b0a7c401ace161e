#pragma once

#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>

enum class LogLevel { Trace, Debug, Info, Warning, Error, Fatal };

// One call of the logger: level, message, optional attached error, creation time.
struct LogEvent {
  LogLevel level = LogLevel::Info;
  QString message;
  std::optional<QString> error;
  std::chrono::system_clock::time_point time = std::chrono::system_clock::now();
};

// What the outputs receive: the printed line(s) and the event they came from.
struct OutputEvent {
  QStringList lines;
  LogEvent origin;

  QString text() const { return lines.join(QString()); }
};
