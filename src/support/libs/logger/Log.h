#pragma once

#include <QString>
#include <exception>
#include <functional>
#include <optional>
#include <source_location>
#include <string_view>

class Logger;

// The registered logger, or nullptr while none is registered (early start-up, plain unit tests).
Logger* currentLogger();
// Where currentLogger() finds it: set by the logger's set-up (the registry stage).
void setLoggerSource(std::function<Logger*()> source);

// "[Class.method] " prefix for the caller of logT/logD/logI/logE.
QString callerName(std::string_view prettyFunction);

void logT(const QString& text, std::source_location where = std::source_location::current());
void logD(const QString& text, std::source_location where = std::source_location::current());
void logI(const QString& text, std::source_location where = std::source_location::current());
void logW(const QString& text, std::source_location where = std::source_location::current());
void logE(const QString& text, std::optional<QString> error = std::nullopt,
          std::source_location where = std::source_location::current());
void logE(const QString& text, const std::exception& error,
          std::source_location where = std::source_location::current());

// Messages with a fixed tag instead of the caller prefix.
class TaggedLogger {
 public:
  static void info(const QString& tag, const QString& text);
  static void error(const QString& tag, const QString& text, std::optional<QString> error = std::nullopt);
};
