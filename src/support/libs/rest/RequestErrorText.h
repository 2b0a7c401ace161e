#pragma once

#include <QString>
#include <exception>
#include <optional>

// Text forms of "any error" carried as std::exception_ptr.
class RequestErrorText {
 public:
  // what() of a std::exception, the text of a thrown string, else a generic text.
  static QString of(const std::exception_ptr& error);
  // The readable type name of the thrown object.
  static QString typeName(const std::exception_ptr& error);
  // The status of a thrown RequestException, or none.
  static std::optional<int> requestExceptionStatus(const std::exception_ptr& error);
  static bool isCancel(const std::exception_ptr& error);
};
