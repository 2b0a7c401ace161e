#pragma once

#include <QString>
#include <QList>
#include <QStringList>

#include <optional>

// One pairing the simulator issues: a POS terminal with its plugin, which one display
// pairs with through its launch payload or its pairing code.
struct SimPairing {
  QString pluginTerminalId;
  QString iikoTerminalId;
  QString iikoTerminalGroupId;
  QString terminalName;
};

// Everything one run of the simulator is configured with: command-line choices and the
// per-run identities and credentials (random unless given on the command line).
struct SimSettings {
  QString stateDir;
  bool script = true;
  double scriptSpeed = 1.0;
  QString brokerUrl;  // empty: start a private broker
  quint16 httpsPort = 0;
  quint16 controlPort = 0;
  int displays = 1;       // pairings issued, one per display
  int brokerCluster = 0;  // nodes of a private cluster; 0: one private node

  // Token service.
  QString authRealm = QStringLiteral("master");
  QString authClientId = QStringLiteral("services-cli");
  QString authUserName = QStringLiteral("vistel-app");
  QString authPassword;
  int tokenLifetimeSeconds = 3600;

  // Terminal and pairing.
  QString componentKey = QStringLiteral("vistel-app");
  QString pluginTerminalId;  // the first pairing's
  QList<SimPairing> pairings;
  QString pluginComponentName = QStringLiteral("vistel-pos-plugin");
  QString iikoTerminalId;
  QString iikoTerminalGroupId;
  QString settingsPin;
  int sessionTimeoutMinutes = 240;
  QString pairingCode;
  int pairingCodeLifetimeSeconds = 3600;

  // Configuration backend, log push and error reporting.
  QString configId;
  QString configBackendKey;
  QString lokiUser;
  QString lokiPassword;
  QString lokiTenant = QStringLiteral("vistel");
  QString sentryKey;
  QString sentryProject;
  // Stand-in of the design tool's image API for the mockup overlay.
  QString figmaToken;

  // Parses the command line; nothing and a message on stderr for bad input.
  static std::optional<SimSettings> fromArguments(const QStringList& arguments);
  void fillRandomCredentials();
};
