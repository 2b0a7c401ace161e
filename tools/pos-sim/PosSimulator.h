#pragma once

#include "tools/pos-sim/SimBroker.h"
#include "tools/pos-sim/SimCodeThrottle.h"
#include "tools/pos-sim/SimConfigBackend.h"
#include "tools/pos-sim/SimFaults.h"
#include "tools/pos-sim/SimHttpServer.h"
#include "tools/pos-sim/SimImages.h"
#include "tools/pos-sim/SimPlugin.h"
#include "tools/pos-sim/SimSettings.h"
#include "tools/pos-sim/SimShiftScript.h"
#include "tools/pos-sim/SimSoak.h"
#include "tools/pos-sim/SimTelemetrySink.h"
#include "tools/pos-sim/SimTokenService.h"

#include <QDateTime>
#include <QHash>
#include <QObject>

#include <memory>

class SimControl;

// The whole simulated back office of one restaurant terminal: token, terminals and
// payloads services, configuration backend, log and error sinks over HTTPS, a private
// broker, the POS plugin with its scripted shift, and the loopback control endpoints.
class PosSimulator : public QObject {
 public:
  explicit PosSimulator(SimSettings settings, QObject* parent = nullptr);
  ~PosSimulator() override;

  // Starts everything and writes the state files; false (after printing why) on failure,
  // with everything already started stopped again.
  bool start();
  void stop();

  const SimSettings& settings() const { return settings_; }
  SimBroker& broker() { return *broker_; }
  SimFaults& faults() { return faults_; }
  SimTokenService& tokens() { return tokens_; }
  SimTelemetrySink& telemetry() { return telemetry_; }
  SimPlugin& plugin() { return *plugin_; }
  SimShiftScript& script() { return *script_; }
  SimSoak& soak() { return *soak_; }
  SimCodeThrottle& codeThrottle() { return codeThrottle_; }
  QString issuePairingCode(const QString& code = {});
  QString servicesUrl() const;
  QString controlUrl() const;

 private:
  void installTerminals();
  void installPayloads();
  void installImages();
  void installFigma();
  void connectDisplay(const SimHttpRequest& request, SimReply reply);
  SimHttpResponse runTask(const SimHttpRequest& request);
  bool writeStateFiles();
  Json displaySettings() const;
  Json payloadData() const;
  QString path(const char* name) const;

  SimSettings settings_;
  SimFaults faults_;
  SimTokenService tokens_;
  SimTelemetrySink telemetry_;
  SimConfigBackend configBackend_;
  SimImages images_;
  SimCodeThrottle codeThrottle_;
  std::unique_ptr<SimBroker> broker_;
  std::unique_ptr<SimPlugin> plugin_;
  std::unique_ptr<SimShiftScript> script_;
  std::unique_ptr<SimSoak> soak_;
  std::unique_ptr<SimHttpServer> services_;
  std::unique_ptr<SimHttpServer> control_;
  std::unique_ptr<SimControl> controlRoutes_;
  QHash<QString, QDateTime> pairingCodes_;  // code -> expiry
  QHash<QString, QString> componentIds_;    // queue -> id at the terminals service
  QString caPath_;
  quint16 servicesPort_ = 0;
  quint16 controlPort_ = 0;
};
