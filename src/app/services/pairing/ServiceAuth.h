#pragma once

#include "app/api/TokenSource.h"
#include "app/models/link/AuthData.h"
#include "support/utils/Future.h"

#include <QString>
#include <memory>
#include <optional>

class DataProtection;
class Registry;

// Holds the access token of the display and keeps it, protected for the current user,
// in the settings store across restarts. A new token is requested with getNewToken.
class ServiceAuth : public TokenSource {
 public:
  // Registers the service, lazily made, as itself and as the request pipeline's token source.
  static void registerIn(Registry& registry);

  ServiceAuth();
  ~ServiceAuth() override;

  // Restores the stored token. A stored value that cannot be unprotected or decoded is
  // dropped: a new token is then requested as on a first run.
  void init();
  void setAuthData(std::optional<AuthData> data);
  void clear() { setAuthData(std::nullopt); }
  // Drops the token and the stored launch payload.
  void clearApp() override;

  const std::optional<AuthData>& authData() const { return authData_; }
  // The held access token, none when absent or empty.
  std::optional<QString> accessToken() const override;
  bool isContainsToken() const override;
  bool hasAuthData() const override { return authData_.has_value(); }

  // Asks the token service for a new token and stores it. Ends with the failure of the
  // call (no alert is shown), or with the cancel marker when the user cancels the
  // progress overlay.
  Future<AuthData> getNewToken(bool withProgress) override;

 private:
  void store(const AuthData& data);
  // Once per run, on stderr and in the log: the token then lasts only until a restart.
  void reportUnsaved(const QString& path, const QString& reason);

  std::optional<AuthData> authData_;
  std::unique_ptr<DataProtection> protection_;
  bool unsavedReported_ = false;
};
