#pragma once

#include <QString>
#include <QStringList>

// The product settings. The constants are fixed by the product; everything that names a
// host, a credential or a DSN is a deployment setting read by ConfigProduct.
class Config {
 public:
  virtual ~Config() = default;

  QString componentKey = QStringLiteral("vistel-app");
  QString subscribeMethod = QStringLiteral("vistel_subscribe");
  int subscriptionPeriodSeconds = 60;
  int taskRelativeExpiration = 60;

  // Token service (OpenID Connect password grant).
  QString authBaseUrl;
  QString authRealm = QStringLiteral("master");
  QString authClientId = QStringLiteral("services-cli");
  QString authUserName = QStringLiteral("vistel-app");
  QString authPassword;  // credential

  QString terminalsBaseUrl;
  QString payloadsBaseUrl;
  QString errorReportingDsn;  // credential (carries the project key)
  QString defaultSettingsPin;  // credential

  // Log shipping (Loki push API).
  QString logPushUrl;
  QString logPushUser;
  QString logPushPassword;  // credential
  QString logTenant = QStringLiteral("vistel");
  // Time between pushes; 300 in the product, shorter only for test runs (10 to 3600).
  int logPushIntervalSeconds = 300;

  // Configuration backend.
  QString configBackendUrl;  // scheme and host, e.g. https://config.example
  QString configId;
  QString configBackendKey;  // credential: the Authorization value
  QString devServerUrl;

  QString figmaToken;  // credential
  // The design tool's REST API; another host only for tests and the simulator.
  QString figmaApiUrl = QStringLiteral("https://api.figma.com");

  // Extra CA certificates (PEM) trusted for https besides the system ones.
  QString caCertificatesFile;

  // The output facing the guest when two screens are attached ("" = the primary one).
  QString screenName;

  // Where the settings came from, and why they could not be read ("" when fine).
  QString sourcePath;
  QString loadError;
  // Values of the file that were ignored (out of range), one text each; logged at start.
  QStringList loadWarnings;

  bool isLoaded() const { return loadError.isEmpty(); }
  // URL of the configuration document on the configuration backend.
  QString configDocumentUrl() const;
};
