#pragma once

#include "support/libs/json/JsonReader.h"

#include <cstdint>
#include <string>

// The token service's reply to a password or refresh grant.
struct AuthData {
  std::string accessToken;
  int64_t expiresIn = 0;
  int64_t refreshExpiresIn = 0;
  std::string refreshToken;
  std::string tokenType;
  int64_t notBeforePolicy = 0;
  std::string sessionState;
  std::string scope;

  static AuthData fromJson(const JsonReader& json);
  Json toJson() const;
  // {key: value, ...} with both tokens shown as ***.
  std::string toLogString() const;
  bool operator==(const AuthData&) const = default;
};
