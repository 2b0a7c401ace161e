#pragma once

#include "app/models/link/AuthData.h"
#include "support/utils/Future.h"

#include <QString>
#include <memory>
#include <optional>

class DataProtection;

// Holds the access token of the display and keeps it, protected for the current user,
// in the settings store across restarts. A new token is requested with getNewToken.
class ServiceAuth {
 public:

  ServiceAuth();
  ~ServiceAuth();

  // Restores the stored token. A stored value that cannot be unprotected or decoded is
  // dropped: a new token is then requested as on a first run.
  void init();
  void setAuthData(std::optional<AuthData> data);
  void clear() { setAuthData(std::nullopt); }
  // Drops the token and the stored launch payload.
  void clearApp();

  const std::optional<AuthData>& authData() const { return authData_; }
  // The held access token, none when absent or empty.
  std::optional<QString> accessToken() const;
  bool isContainsToken() const;

  // Asks the token service for a new token and stores it. Ends with the failure of the
  // call (no alert is shown), or with the cancel marker when the user cancels the
  // progress overlay.
  Future<AuthData> getNewToken(bool withProgress);

 private:
  void store(const AuthData& data);
  // Once per run, on stderr and in the log: the token then lasts only until a restart.
  void reportUnsaved(const QString& path, const QString& reason);

  std::optional<AuthData> authData_;
  std::unique_ptr<DataProtection> protection_;
  bool unsavedReported_ = false;
};
