#pragma once

#include "support/libs/amqp/AmqpClient.h"

#include <QLoggingCategory>
#include <functional>
#include <memory>
#include <optional>

Q_DECLARE_LOGGING_CATEGORY(amqpLog)

// The one AMQP client of the process, its channel and a session counter. Results and
// errors of a closed client carry an older session and are ignored.
class AmqpService {
 public:
  using Done = std::monostate;

  // Builds a new client (a new session) with its error listener.
  explicit AmqpService(AmqpSettings settings);

  static Future<Done> connect();
  static Future<Done> close();
  static AmqpClient* getClient();
  static std::optional<int> channel();
  static void setChannel(std::optional<int> channel);
  static int sessionCounter();

  static std::function<void()> connectedCallback;
  static std::function<void()> disconnectedCallback;
  static std::function<void(std::exception_ptr)> errorCallback;

  // Identity of an object for log lines; "null" when absent.
  static QString hashOf(const void* object);

 private:
  static void handleError(std::exception_ptr error, int session);
};
