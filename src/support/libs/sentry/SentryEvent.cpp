/*
 * Turns a caught error into an event and an event into the bytes that are posted. describe yields
 * the type and text, exception wraps them with the frames of the trace, and envelope serialises
 * the finished event behind its two header lines. The functions keep no state.
 */
#include "support/libs/sentry/SentryEvent.h"

#include <QUuid>
#include <typeinfo>

#if defined(__GNUG__)
#include <cxxabi.h>
#include <cstdlib>
#endif

namespace {

QString typeName(const std::type_info& type) {
#if defined(__GNUG__)
  int status = 0;
  // GCC and Clang return a mangled name. The demangled copy is allocated with malloc, so it must
  // be released with free.
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  if (status == 0 && demangled) {
    QString name = QString::fromUtf8(demangled);
    std::free(demangled);
    return name;
  }
  std::free(demangled);
#endif
  return QString::fromUtf8(type.name());
}

std::string str(const QString& text) {
  return text.toStdString();
}

}  // namespace

SentryEvent::Described SentryEvent::describe(std::exception_ptr error) {
  // Rethrowing a null exception_ptr is undefined behaviour, so it is answered before the try.
  if (!error) return {QStringLiteral("Error"), QStringLiteral("null")};
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    // typeid on a reference to a polymorphic class gives the dynamic type, so a std::runtime_error
    // is named as such and not as std::exception.
    return {typeName(typeid(e)), QString::fromUtf8(e.what())};
  } catch (const QString& text) {
    return {QStringLiteral("QString"), text};
  } catch (...) {
    return {QStringLiteral("Error"), QStringLiteral("unknown error")};
  }
}

Json SentryEvent::exception(const QString& type, const QString& value, const QString& mechanism, bool handled,
                            const QString& stackTrace) {
  Json item = Json::object();
  item["type"] = str(type);
  item["value"] = str(value);
  item["mechanism"] = Json{{"type", str(mechanism)}, {"handled", handled}};
  const Json traceFrames = frames(stackTrace);
  // Left out for an empty trace, so the event carries no stack trace without frames.
  if (!traceFrames.empty()) item["stacktrace"] = Json{{"frames", traceFrames}};
  Json event = Json::object();
  event["level"] = "error";
  event["exception"] = Json{{"values", Json::array({item})}};
  return event;
}

Json SentryEvent::frames(const QString& stackTrace) {
  Json out = Json::array();
  const QStringList lines = stackTrace.split(u'\n', Qt::SkipEmptyParts);
  // Walked backwards because the trace has the newest call first: "#0 a", "#1 b" becomes the
  // frames "#1 b", "#0 a". The whole trimmed line serves as the function name.
  for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
    const QString line = it->trimmed();
    if (!line.isEmpty()) out.push_back(Json{{"function", str(line)}});
  }
  return out;
}

QString SentryEvent::newId() {
  return QUuid::createUuid().toString(QUuid::Id128);
}

QString SentryEvent::timestamp(const QDateTime& time) {
  return time.toUTC().toString(Qt::ISODateWithMs);
}

QByteArray SentryEvent::envelope(const Json& event, const QDateTime& sentAt) {
  const Json header{{"event_id", event.value("event_id", std::string())}, {"sent_at", str(timestamp(sentAt))}};
  // Error texts may hold invalid UTF-8, on which a plain dump would throw; here such bytes become
  // replacement characters. The indent of -1 keeps the event on one line.
  const std::string payload = event.dump(-1, ' ', false, Json::error_handler_t::replace);
  // The length counts the bytes of the serialised event, without the newline added after it, so it
  // has to be taken from the final payload.
  const Json itemHeader{{"type", "event"}, {"length", payload.size()}, {"content_type", "application/json"}};
  QByteArray out = QByteArray::fromStdString(header.dump());
  out += '\n';
  out += QByteArray::fromStdString(itemHeader.dump());
  out += '\n';
  out += QByteArray::fromStdString(payload);
  out += '\n';
  return out;
}
