/*
 * Turns errors into text; an exception_ptr must be rethrown to reach its object, and null is
 * answered first because rethrowing it is undefined.
 */
#include "support/utils/ErrorText.h"

QString ErrorText::of(const std::exception& error) {
  return QString::fromUtf8(error.what());
}

QString ErrorText::of(std::exception_ptr error) {
  if (!error) return QStringLiteral("null");
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return of(e);
  } catch (const QString& text) {
    return text;
  } catch (...) {
    return QStringLiteral("unknown error");
  }
}
