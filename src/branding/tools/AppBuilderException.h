#pragma once

#include <QString>
#include <stdexcept>

// The error of the branding core library: a message, its cause and where it happened.
class AppBuilderException : public std::runtime_error {
 public:
  AppBuilderException(QString message, QString cause, QString stackTrace);

  const QString& message() const { return message_; }
  const QString& cause() const { return cause_; }
  const QString& stackTrace() const { return stackTrace_; }
  // "[ZELBOR SDK]", two rows of "!", the message, "Exception:", the cause, two rows of "!".
  QString toString() const;

 private:
  QString message_;
  QString cause_;
  QString stackTrace_;
};
