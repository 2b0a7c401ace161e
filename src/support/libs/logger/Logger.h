#pragma once

#include "support/libs/logger/LogOutput.h"
#include "support/libs/logger/SupportPrinter.h"

#include <memory>
#include <vector>

// Passes every level.
class LogFilterAll {
 public:
  bool shouldLog(const LogEvent&) const { return true; }
};

// Hands each output event to every output in order.
class MultiOutput : public LogOutput {
 public:
  explicit MultiOutput(std::vector<std::shared_ptr<LogOutput>> outputs) : outputs_(std::move(outputs)) {}
  void output(const OutputEvent& event) override;

 private:
  std::vector<std::shared_ptr<LogOutput>> outputs_;
};

// The process-wide logger: filter, printer and one combined output.
class Logger {
 public:
  explicit Logger(std::shared_ptr<LogOutput> output) : output_(std::move(output)) {}

  void log(LogLevel level, const QString& message, std::optional<QString> error = std::nullopt);
  void t(const QString& message) { log(LogLevel::Trace, message); }
  void d(const QString& message) { log(LogLevel::Debug, message); }
  void i(const QString& message) { log(LogLevel::Info, message); }
  void w(const QString& message, std::optional<QString> error = std::nullopt) { log(LogLevel::Warning, message, std::move(error)); }
  void e(const QString& message, std::optional<QString> error = std::nullopt) { log(LogLevel::Error, message, std::move(error)); }
  void f(const QString& message, std::optional<QString> error = std::nullopt) { log(LogLevel::Fatal, message, std::move(error)); }

 private:
  LogFilterAll filter_;
  SupportPrinter printer_;
  std::shared_ptr<LogOutput> output_;
};
