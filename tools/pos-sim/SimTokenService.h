#pragma once

#include "tools/pos-sim/SimHttpServer.h"
#include "tools/pos-sim/SimSettings.h"

#include <QDateTime>
#include <QHash>

// The OpenID Connect token endpoint (password grant) and the bearer check of the
// terminals and payloads services.
class SimTokenService {
 public:
  explicit SimTokenService(const SimSettings& settings) : settings_(settings) {}

  void install(SimHttpServer& server);
  SimHttpResponse grant(const SimHttpRequest& request);
  // True when the request carries "Bearer <token>" with a token issued and not revoked.
  bool isAuthorized(const SimHttpRequest& request);
  void revokeAll();
  int issuedCount() const { return static_cast<int>(tokens_.size()); }

 private:
  const SimSettings& settings_;
  QHash<QString, QDateTime> tokens_;  // access token -> expiry
};
