/*
 * Turns the free log functions into calls on the registered logger. A message gets either the
 * caller's class and method, taken from the signature in std::source_location, or a fixed tag in
 * front, and then goes to Logger::log with its level. The logger is looked up anew for each
 * message, and a message is dropped while there is none.
 */
#include "support/libs/logger/Log.h"

#include "support/libs/logger/Logger.h"
#include "support/libs/logger/LoggerTools.h"

namespace {
std::function<Logger*()>& loggerSource() {
  // Built on first use, so code that runs during static initialisation can already register or
  // log.
  static std::function<Logger*()> source;
  return source;
}
}  // namespace

// Replaces the earlier source; an empty function makes currentLogger() return nullptr again.
void setLoggerSource(std::function<Logger*()> source) {
  loggerSource() = std::move(source);
}

Logger* currentLogger() {
  return loggerSource() ? loggerSource()() : nullptr;
}

namespace {

// Index of the first '(' outside template brackets.
size_t findParameterList(std::string_view s) {
  int depth = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    // In "std::function<void(int)> Ns::f(int)" the first parenthesis belongs to the return type
    // and is passed over.
    if (c == '<') ++depth;
    else if (c == '>' && depth > 0) --depth;
    else if (c == '(' && depth == 0) return i;
  }
  return std::string_view::npos;
}

// A '>' with no open bracket is kept as text, so the name operator-> survives.
std::string stripTemplateArguments(std::string_view s) {
  std::string out;
  int depth = 0;
  for (char c : s) {
    if (c == '<') ++depth;
    else if (c == '>' && depth > 0) --depth;
    else if (depth == 0) out += c;
  }
  return out;
}

QString wrapMessage(const QString& text, const std::source_location& where) {
  // Only the text goes through modifyLogMessage; the caller prefix stays outside it.
  return u'[' + callerName(where.function_name()) + QStringLiteral("] ") + LoggerTools::modifyLogMessage(text);
}

void write(LogLevel level, const QString& message, std::optional<QString> error = std::nullopt) {
  if (Logger* logger = currentLogger()) logger->log(level, message, std::move(error));
}

}  // namespace

QString callerName(std::string_view pretty) {
  // GCC spells a member function as "ret Ns::Class::method(args) const", and a lambda
  // inside it as "Ns::Class::method(args)::<lambda(...)>": the enclosing method is the caller.
  const size_t paren = findParameterList(pretty);
  std::string_view head = pretty.substr(0, paren);
  int depth = 0;
  size_t start = 0;
  // The name starts after the last space outside template brackets. "std::map<int, A>
  // Ns::Box<int>::get" leaves "Ns::Box<int>::get", which is then reduced to "Ns::Box::get" and at
  // last to "Box.get".
  for (size_t i = 0; i < head.size(); ++i) {
    const char c = head[i];
    if (c == '<') ++depth;
    else if (c == '>' && depth > 0) --depth;
    else if (c == ' ' && depth == 0) start = i + 1;
  }
  const std::string name = stripTemplateArguments(head.substr(start));
  // Keep "Class.method": drop namespaces.
  size_t last = name.rfind("::");
  if (last == std::string::npos) return QString::fromStdString(name);
  // Without an earlier separator both parts stay, so "Ns::run" gives "Ns.run". The test for 0
  // keeps last - 1 from wrapping round.
  size_t previous = last == 0 ? std::string::npos : name.rfind("::", last - 1);
  std::string tail = previous == std::string::npos ? name : name.substr(previous + 2);
  const size_t sep = tail.find("::");
  tail.replace(sep, 2, ".");
  return QString::fromStdString(tail);
}

// The default for where is evaluated at the call site. A helper that wraps these functions must
// pass its own caller's location on, or the prefix names the helper.
void logT(const QString& text, std::source_location where) { write(LogLevel::Trace, wrapMessage(text, where)); }
void logD(const QString& text, std::source_location where) { write(LogLevel::Debug, wrapMessage(text, where)); }
void logI(const QString& text, std::source_location where) { write(LogLevel::Info, wrapMessage(text, where)); }
void logW(const QString& text, std::source_location where) { write(LogLevel::Warning, wrapMessage(text, where)); }

void logE(const QString& text, std::optional<QString> error, std::source_location where) {
  write(LogLevel::Error, wrapMessage(text, where), std::move(error));
}

void logE(const QString& text, const std::exception& error, std::source_location where) {
  write(LogLevel::Error, wrapMessage(text, where), QString::fromUtf8(error.what()));
}

void TaggedLogger::info(const QString& tag, const QString& text) {
  // Unlike the caller prefix, the tag passes through modifyLogMessage together with the text.
  write(LogLevel::Info, LoggerTools::modifyLogMessage(tag + u' ' + text));
}

void TaggedLogger::error(const QString& tag, const QString& text, std::optional<QString> error) {
  write(LogLevel::Error, LoggerTools::modifyLogMessage(tag + u' ' + text), std::move(error));
}
