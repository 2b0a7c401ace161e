#pragma once

#include "tools/pos-sim/SimHttpServer.h"
#include "tools/pos-sim/SimSettings.h"

// The log-aggregation push endpoint (Loki API) and an error-reporting endpoint that
// accepts Sentry envelopes and store requests. Both check their credentials and keep
// what they receive for GET /control/received/...
class SimTelemetrySink {
 public:
  explicit SimTelemetrySink(const SimSettings& settings) : settings_(settings) {}

  void install(SimHttpServer& server);
  const Json& lokiReceived() const { return loki_; }
  const Json& sentryReceived() const { return sentry_; }

 private:
  SimHttpResponse pushLogs(const SimHttpRequest& request);
  SimHttpResponse reportError(const SimHttpRequest& request, bool envelope);
  QString sentryKeyOf(const SimHttpRequest& request) const;

  const SimSettings& settings_;
  Json loki_ = Json::array();
  Json sentry_ = Json::array();
};
