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

// The process-wide logger: filter, printer and one combined output. The local outputs (the
// console cache and the file) are also reachable alone, for lines that must not leave the
// display again.
class Logger {
 public:
  explicit Logger(std::shared_ptr<LogOutput> output, std::shared_ptr<LogOutput> localOutput = nullptr)
      : output_(std::move(output)), localOutput_(localOutput ? std::move(localOutput) : output_) {}

  void log(LogLevel level, const QString& message, std::optional<QString> error = std::nullopt);
  // An info line for the local outputs only: a line written earlier, written again after
  // the outputs were rebuilt. Shipping it would send it twice, under a later time.
  void replay(const QString& message);
  void t(const QString& message) { log(LogLevel::Trace, message); }
  void d(const QString& message) { log(LogLevel::Debug, message); }
  void i(const QString& message) { log(LogLevel::Info, message); }
  void w(const QString& message, std::optional<QString> error = std::nullopt) { log(LogLevel::Warning, message, std::move(error)); }
  void e(const QString& message, std::optional<QString> error = std::nullopt) { log(LogLevel::Error, message, std::move(error)); }
  void f(const QString& message, std::optional<QString> error = std::nullopt) { log(LogLevel::Fatal, message, std::move(error)); }

 private:
  LogFilterAll filter_;
  void write(LogOutput& output, LogLevel level, const QString& message, std::optional<QString> error);

  SupportPrinter printer_;
  std::shared_ptr<LogOutput> output_;
  std::shared_ptr<LogOutput> localOutput_;
};
