#pragma once

#include "tools/pos-sim/SimHttpServer.h"

class PosSimulator;

// The loopback control endpoints through which tests, scripts and people drive the
// simulator: publish, push a context, faults, broker connection closing, received logs.
class SimControl {
 public:
  explicit SimControl(PosSimulator& simulator) : simulator_(simulator) {}

  void install(SimHttpServer& server);

 private:
  SimHttpResponse publish(const SimHttpRequest& request);
  SimHttpResponse pushContext(const SimHttpRequest& request);
  SimHttpResponse updateConfig(const SimHttpRequest& request);
  void closeConnections(SimReply reply);
  void deleteQueues(SimReply reply);
  void broker(const SimHttpRequest& request, SimReply reply);
  SimHttpResponse fault(const SimHttpRequest& request);
  SimHttpResponse script(const SimHttpRequest& request);
  SimHttpResponse soak(const SimHttpRequest& request);
  Json state() const;

  PosSimulator& simulator_;
};
