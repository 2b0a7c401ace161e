#pragma once

#include "tools/pos-sim/SimBroker.h"
#include "tools/pos-sim/SimCodeThrottle.h"
#include "tools/pos-sim/SimConfigBackend.h"
#include "tools/pos-sim/SimFaults.h"
#include "tools/pos-sim/SimHttpServer.h"
#include "tools/pos-sim/SimImages.h"
#include "tools/pos-sim/SimPlugin.h"
#include "tools/pos-sim/SimRequestCounter.h"
#include "tools/pos-sim/SimSettings.h"
#include "tools/pos-sim/SimShiftScript.h"
#include "tools/pos-sim/SimSoak.h"
#include "tools/pos-sim/SimTelemetrySink.h"
#include "tools/pos-sim/SimTokenService.h"

#include <QDateTime>
#include <QHash>
#include <QObject>

#include <memory>
#include <vector>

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
  SimRequestCounter& requests() { return requests_; }
  int pairingCount() const { return static_cast<int>(settings_.pairings.size()); }
  // The shifts of the target (a pairing, 0-based, or SimPlugin::kEveryPairing).
  void startScript(double speed, int target);
  void stopScript(int target);
  bool isScriptRunning() const;
  SimSoak& soak() { return *soak_; }
  // The pairing the soak publishes to (or SimPlugin::kEveryPairing).
  void setSoakTarget(int target) { soakTarget_ = target; }
  SimCodeThrottle& codeThrottle() { return codeThrottle_; }
  QString issuePairingCode(const QString& code = {}, int pairing = 0);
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
  Json payloadData(int pairing) const;
  QString path(const char* name) const;
  QString launchPayloadPath(int pairing) const;
  int pairingOfAttributes(const Json& attributes) const;

  SimSettings settings_;
  SimFaults faults_;
  SimTokenService tokens_;
  SimTelemetrySink telemetry_;
  SimConfigBackend configBackend_;
  SimImages images_;
  SimCodeThrottle codeThrottle_;
  std::unique_ptr<SimBroker> broker_;
  std::unique_ptr<SimPlugin> plugin_;
  std::vector<std::unique_ptr<SimShiftScript>> scripts_;  // one per pairing
  std::unique_ptr<SimSoak> soak_;
  int soakTarget_ = SimPlugin::kEveryPairing;
  SimRequestCounter requests_;
  std::unique_ptr<SimHttpServer> services_;
  std::unique_ptr<SimHttpServer> control_;
  std::unique_ptr<SimControl> controlRoutes_;
  struct IssuedCode {
    QDateTime expiry;
    int pairing = 0;
  };
  QHash<QString, IssuedCode> pairingCodes_;
  QStringList firstCodes_;                  // the code issued at start, per pairing
  QHash<QString, QString> componentIds_;    // queue -> id at the terminals service
  QString caPath_;
  quint16 servicesPort_ = 0;
  quint16 controlPort_ = 0;
};
