#pragma once

#include "app/models/link/AuthData.h"
#include "support/utils/Future.h"

#include <QString>
#include <optional>

// What the request pipeline needs of the display's access token: the token to send, a way
// to get a new one when the service refuses it, and dropping it with the pairing. The auth
// service, which gets its tokens through this pipeline, provides it.
class TokenSource {
 public:
  virtual ~TokenSource() = default;

  // The held access token, none when absent or empty.
  virtual std::optional<QString> accessToken() const = 0;
  virtual bool isContainsToken() const = 0;
  // Whether a token (maybe expired) is held at all: without one there is nothing to renew.
  virtual bool hasAuthData() const = 0;
  // Drops the token and the stored launch payload.
  virtual void clearApp() = 0;
  virtual Future<AuthData> getNewToken(bool withProgress) = 0;
};
