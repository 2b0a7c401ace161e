/*
 * Finds the deployment settings file, reads it and lays its values over the built-in defaults.
 * load picks the path, fromFile reads the bytes and fromJson parses them; problems come back in
 * loadError and loadWarnings of the returned object, so callers check isLoaded before relying on
 * the values.
 */
#include "branding/config/ConfigProduct.h"

#include "branding/config/ConfigSearch.h"
#include "support/libs/json/JsonReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Periods in seconds; below 10 s the subscription timer would spin.
constexpr int kMinPeriodSeconds = 10;
constexpr int kMaxPeriodSeconds = 24 * 60 * 60;

// A key that gives no value leaves the field as it was, which is how the defaults survive.
void readString(const JsonReader& root, const char* key, QString& field) {
  if (auto value = root.optString(key)) field = QString::fromStdString(*value);
}

// A number outside [min, max] keeps the built-in value and is reported once.
void readInt(const JsonReader& root, const char* key, int& field, int min, int max, QStringList& warnings) {
  // Read as 64 bits so that the range check sees the real number: 5000000000 is reported, not
  // wrapped into an int.
  const std::optional<int64_t> value = root.optInteger(key);
  if (!value) return;
  if (*value < min || *value > max) {
    // The field still holds its default here, so a push interval of 5 is reported as outside
    // 10..86400 with 300 used.
    warnings << QStringLiteral("%1: %2 is outside %3..%4, the default %5 is used").arg(QLatin1String(key)).arg(*value).arg(min).arg(max).arg(field);
    return;
  }
  field = static_cast<int>(*value);
}

}  // namespace

ConfigProduct ConfigProduct::load() {
  const ConfigSearch::Places places = ConfigSearch::current();
  const QString path = ConfigSearch::locate(places);
  // The located file is final: if it can't be read or parsed, its error is returned and no other
  // candidate is tried.
  if (!path.isEmpty()) return fromFile(path);
  ConfigProduct config;
  // Lists the candidate places, so the message shows where a file could be put.
  config.loadError = QStringLiteral("no deployment settings file in [%1]").arg(ConfigSearch::candidates(places).join(QStringLiteral("], [")));
  return config;
}

ConfigProduct ConfigProduct::fromFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    ConfigProduct config;
    // Set on failure too, so the path is known along with the error.
    config.sourcePath = path;
    config.loadError = QStringLiteral("deployment settings file [%1] cannot be read: %2").arg(path, file.errorString());
    return config;
  }
  // The file's own folder becomes the base for relative paths inside it.
  ConfigProduct config = fromJson(file.readAll(), QFileInfo(path).absolutePath());
  // Set afterwards because fromJson builds a new object and knows no path; a malformed file gets
  // it as well.
  config.sourcePath = path;
  return config;
}

ConfigProduct ConfigProduct::fromJson(const QByteArray& json, const QString& baseDir) {
  ConfigProduct config;
  // Values are collected here while config keeps the defaults. If parsing throws halfway, config
  // is returned with only its error set and no half-read settings get out.
  ConfigProduct parsed;
  try {
    const Json document = JsonReader::parse(std::string_view(json.constData(), json.size()));
    const JsonReader root(document);
    root.requireObject();
    readString(root, "component_key", parsed.componentKey);
    readString(root, "subscribe_method", parsed.subscribeMethod);
    readInt(root, "subscription_period_seconds", parsed.subscriptionPeriodSeconds, kMinPeriodSeconds, kMaxPeriodSeconds,
            parsed.loadWarnings);
    readInt(root, "task_relative_expiration", parsed.taskRelativeExpiration, kMinPeriodSeconds, kMaxPeriodSeconds,
            parsed.loadWarnings);
    readString(root, "auth_base_url", parsed.authBaseUrl);
    readString(root, "auth_realm", parsed.authRealm);
    readString(root, "auth_client_id", parsed.authClientId);
    // The order matters: the user name follows component_key unless auth_user_name is given. With
    // component_key "kiosk" alone, the user name is "kiosk" too.
    parsed.authUserName = parsed.componentKey;
    readString(root, "auth_user_name", parsed.authUserName);
    readString(root, "auth_password", parsed.authPassword);
    readString(root, "terminals_base_url", parsed.terminalsBaseUrl);
    readString(root, "payloads_base_url", parsed.payloadsBaseUrl);
    readString(root, "error_reporting_dsn", parsed.errorReportingDsn);
    readString(root, "default_settings_pin", parsed.defaultSettingsPin);
    readString(root, "log_push_url", parsed.logPushUrl);
    readString(root, "log_push_user", parsed.logPushUser);
    readString(root, "log_push_password", parsed.logPushPassword);
    readString(root, "log_tenant", parsed.logTenant);
    readInt(root, "log_push_interval_seconds", parsed.logPushIntervalSeconds, kMinPeriodSeconds, kMaxPeriodSeconds,
            parsed.loadWarnings);
    readString(root, "config_backend_url", parsed.configBackendUrl);
    readString(root, "config_id", parsed.configId);
    readString(root, "config_backend_key", parsed.configBackendKey);
    readString(root, "dev_server_url", parsed.devServerUrl);
    readString(root, "figma_token", parsed.figmaToken);
    readString(root, "figma_api_url", parsed.figmaApiUrl);
    readString(root, "ca_certificates_file", parsed.caCertificatesFile);
    readString(root, "screen", parsed.screenName);
    // A relative certificate path is taken from the settings file's folder, not the working
    // directory: "certs/ca.pem" beside a file in /etc/app becomes /etc/app/certs/ca.pem. Without a
    // base folder it stays as written.
    if (!parsed.caCertificatesFile.isEmpty() && QFileInfo(parsed.caCertificatesFile).isRelative() && !baseDir.isEmpty())
      parsed.caCertificatesFile = QDir(baseDir).filePath(parsed.caCertificatesFile);
  } catch (const JsonDecodeError& e) {
    // The file holds credentials: the error names the place and the kind, never the value.
    config.loadError = QStringLiteral("deployment settings file is malformed: %1").arg(QString::fromStdString(e.safeText()));
    return config;
  }
  return parsed;
}
