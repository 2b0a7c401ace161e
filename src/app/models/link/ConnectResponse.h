#pragma once

#include "app/models/link/RabbitMQConfig.h"
#include "app/models/link/TerminalConfig.h"

#include <cstdint>
#include <string>

// The terminals service's reply to the connect call.
struct ConnectResponse {
  std::string id;
  int64_t number = 0;
  RabbitMQConfig rabbitMqConfig;
  TerminalConfig config;
  Json attributes = Json::array();  // kept as received
  Json tasks = Json::array();       // kept as received

  static ConnectResponse fromJson(const JsonReader& json);
  Json toJson() const;
  // The encoding without the broker password and the settings PIN.
  Json toLogJson() const;
  std::string toLogString() const;
  ConnectResponse copyWith(TerminalConfig newConfig) const;
  bool operator==(const ConnectResponse&) const = default;
};
