#pragma once

#include "branding/models/BuildConfig.h"

#include <QString>
#include <memory>
#include <optional>

class DataProtection;

// Loads the build configuration once at start-up (asset file, then the configuration
// backend, then the built-in fallback) and holds it; the debug tools may replace it.
class ServiceZelborBuildConfig {
 public:

  ServiceZelborBuildConfig();
  ~ServiceZelborBuildConfig();

  // The load sequence; never fails, always ends with a configuration held.
  void init();
  bool initFromFile();
  void initDev();
  // GET the document (http:// upgraded to https://) with the Authorization value; throws
  // when the request fails or the body is not a build configuration.
  BuildConfig fetchFromBackEnd(const QString& secret, const QString& url) const;
  // Fetches the document again and downloads its fonts; throws on failure.
  void setupFonts(const QString& secret, const QString& url) const;

  // Stores the configuration and rebuilds the effective design (no event is posted).
  void setBuildConfig(const BuildConfig& config);
  bool hasBuildConfig() const { return buildConfig_.has_value(); }
  // The held configuration; reading it before the first load is a programming error.
  const BuildConfig& getBuildConfig() const;

  // Debug tools: load from a typed URL and Authorization value. On success the values
  // become the debug URL and secret, the URL is stored in the settings and the secret in
  // the protected form of the token (never in the clear), the configuration is applied and
  // EventDesignUpdate posted; returns the error text on failure (nothing changed).
  std::optional<QString> loadDebugConfig(const QString& url, const QString& secret);
  // Debug tools: back to the default URL and secret and the normal load sequence.
  void resetDebugConfig();
  // The stored values that pre-fill the service screen's fields. A stored secret that does
  // not unprotect (another user, altered) is dropped.
  QString storedDebugUrl() const;
  QString storedDebugSecret() const;

  const QString& debugUrl() const { return debugUrl_; }
  bool useBackendConfig() const { return useBackendConfig_; }
  // While a configuration loaded by the debug tools is in use: "https://", the debug URL's
  // host (with its port, where the configuration backend serves its files) and "/", against
  // which the design's relative image paths resolve. Empty otherwise: the images are the
  // bundled assets.
  QString debugImageBase() const;
  // The built-in fallback configuration, built on first use.
  const BuildConfig& debugConfig();
  static BuildConfig makeDebugConfig(const QString& devServerUrl);

 private:
  void initFromBackEnd();
  static QString defaultDebugUrl();
  static QString defaultDebugSecret();

  std::optional<BuildConfig> buildConfig_;
  std::optional<BuildConfig> debugConfig_;
  QString debugUrl_;
  QString debugSecret_;
  bool useBackendConfig_ = false;
  std::unique_ptr<DataProtection> protection_;
};
