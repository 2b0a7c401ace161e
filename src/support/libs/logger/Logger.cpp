/*
 * Sends each message through one path, write, which bounds and escapes it, asks the filter, prints
 * it and passes the result on. log and replay differ only in the output they choose and in
 * replay's fixed info level.
 */
#include "support/libs/logger/Logger.h"

#include "support/libs/logger/LogText.h"

#include <cstdio>
#include <exception>

void MultiOutput::output(const OutputEvent& event) {
  for (const auto& output : outputs_) output->output(event);
}

void Logger::log(LogLevel level, const QString& message, std::optional<QString> error) {
  write(*output_, level, message, std::move(error));
}

void Logger::replay(const QString& message) {
  write(*localOutput_, LogLevel::Info, message, std::nullopt);
}

void Logger::write(LogOutput& output, LogLevel level, const QString& message, std::optional<QString> error) {
  // Every entry is one bounded line, whatever text from outside it quotes.
  if (error) error = LogText::forEntry(*error, LogText::maxErrorLength);
  LogEvent event{level, LogText::forEntry(message, LogText::maxMessageLength), std::move(error)};
  if (!filter_.shouldLog(event)) return;
  // Printing and output are both covered. The failure goes to stdout because another log call
  // would return to the same output.
  try {
    OutputEvent outputEvent{printer_.log(event), event};
    output.output(outputEvent);
  } catch (const std::exception& e) {
    // Logging never throws into the caller.
    std::printf("Logger output failed: %s\n", e.what());
    std::fflush(stdout);
  }
}
