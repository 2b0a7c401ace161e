#pragma once

#include "tools/pos-sim/SimHttpServer.h"

class PosSimulator;

// The loopback control endpoints through which tests, scripts and people drive the
// simulator: publish, push a context, faults, broker connection closing, received logs.
// Those that publish or touch displays address every display, or one with "?display=i".
class SimControl {
 public:
  explicit SimControl(PosSimulator& simulator) : simulator_(simulator) {}

  void install(SimHttpServer& server);

 private:
  SimHttpResponse publish(const SimHttpRequest& request);
  SimHttpResponse pushContext(const SimHttpRequest& request);
  SimHttpResponse updateConfig(const SimHttpRequest& request);
  void closeConnections(const SimHttpRequest& request, SimReply reply);
  void deleteQueues(SimReply reply);
  void broker(const SimHttpRequest& request, SimReply reply);
  void clusterNode(const Json& command, int target, SimReply reply);
  // The pairing named by "?display=i" (1 to the number of pairings), 0-based, or
  // SimPlugin::kEveryPairing without it; nothing, with the answer in `refused`, when invalid.
  std::optional<int> target(const SimHttpRequest& request, SimHttpResponse* refused) const;
  SimHttpResponse fault(const SimHttpRequest& request);
  SimHttpResponse script(const SimHttpRequest& request);
  SimHttpResponse soak(const SimHttpRequest& request);
  Json state() const;

  PosSimulator& simulator_;
};
