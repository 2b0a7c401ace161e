/*
 * Carries the kind of an AMQP failure both as a value and as the start of its text: ChannelError
 * with "x" gives "ChannelException: x".
 */
#pragma once

#include <stdexcept>
#include <string>

// A failure of the AMQP client, by kind.
class AmqpException : public std::runtime_error {
 public:
  enum class Kind { ConnectionFailed, ConnectionError, FatalError, ChannelError, HeartbeatFailed };

  // kindName is static because the base is built before kind_ is set.
  AmqpException(Kind kind, const std::string& message) : std::runtime_error(kindName(kind) + ": " + message), kind_(kind) {}
  Kind kind() const { return kind_; }

  static std::string kindName(Kind kind) {
    switch (kind) {
      case Kind::ConnectionFailed: return "ConnectionFailedException";
      case Kind::ConnectionError: return "ConnectionException";
      case Kind::FatalError: return "FatalException";
      case Kind::ChannelError: return "ChannelException";
      case Kind::HeartbeatFailed: return "HeartbeatFailedException";
    }
    // Reached only by a value outside the enumerators.
    return "AmqpException";
  }

 private:
  Kind kind_;
};
