/*
 * Inspects an exception_ptr by rethrowing it locally and letting the catch clauses select the
 * type. Each method tests for null first, because rethrowing a null pointer is undefined.
 */
#include "support/libs/rest/RequestErrorText.h"

#include "support/libs/rest/RequestCanceled.h"
#include "support/libs/rest/RequestException.h"

#include <string>
#include <typeinfo>

#if defined(__GNUG__)
#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#endif

namespace {

// Falls back to the raw name when demangling fails or the compiler lacks the ABI call.
QString demangle(const char* name) {
#if defined(__GNUG__)
  int status = 0;
  // __cxa_demangle returns a malloc'ed buffer, so it must be released with free, not delete.
  std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
  if (status == 0 && out) return QString::fromUtf8(out.get());
#endif
  return QString::fromUtf8(name);
}

}  // namespace

QString RequestErrorText::of(const std::exception_ptr& error) {
  if (!error) return QStringLiteral("null");
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (const QString& text) {
    return text;
  } catch (const std::string& text) {
    return QString::fromStdString(text);
  } catch (const char* text) {
    return QString::fromUtf8(text);
  } catch (...) {
    return QStringLiteral("unknown error");
  }
}

QString RequestErrorText::typeName(const std::exception_ptr& error) {
  if (!error) return QStringLiteral("null");
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    // typeid on the reference yields the dynamic type, so a RequestCanceled is named as such and
    // not as std::exception.
    return demangle(typeid(e).name());
  } catch (...) {
#if defined(__GNUG__)
    // Thrown objects outside std::exception, such as a QString, have no common base to query; the
    // ABI still knows the type of the exception being handled.
    if (const std::type_info* type = abi::__cxa_current_exception_type()) return demangle(type->name());
#endif
    return QStringLiteral("unknown");
  }
}

// Gives RequestBase the code to compare with its executors; other exception types have none.
std::optional<int> RequestErrorText::requestExceptionStatus(const std::exception_ptr& error) {
  if (!error) return std::nullopt;
  try {
    std::rethrow_exception(error);
  } catch (const RequestException& e) {
    return e.statusCode();
  } catch (...) {
    return std::nullopt;
  }
}

bool RequestErrorText::isCancel(const std::exception_ptr& error) {
  if (!error) return false;
  try {
    std::rethrow_exception(error);
  } catch (const RequestCanceled&) {
    return true;
  } catch (...) {
    return false;
  }
}
