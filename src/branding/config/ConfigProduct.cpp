#include "branding/config/ConfigProduct.h"

#include "support/libs/json/JsonReader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

void readString(const JsonReader& root, const char* key, QString& field) {
  if (auto value = root.optString(key)) field = QString::fromStdString(*value);
}

void readInt(const JsonReader& root, const char* key, int& field) {
  if (auto value = root.optInteger(key)) field = static_cast<int>(*value);
}

}  // namespace

QString ConfigProduct::defaultPath() {
  const QString fromEnv = qEnvironmentVariable("GUEST_DISPLAY_CONFIG");
  if (!fromEnv.isEmpty()) return fromEnv;
  return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("guest-display.json"));
}

ConfigProduct ConfigProduct::load() {
  return fromFile(defaultPath());
}

ConfigProduct ConfigProduct::fromFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    ConfigProduct config;
    config.sourcePath = path;
    config.loadError = QStringLiteral("deployment settings file [%1] cannot be read: %2").arg(path, file.errorString());
    return config;
  }
  ConfigProduct config = fromJson(file.readAll(), QFileInfo(path).absolutePath());
  config.sourcePath = path;
  return config;
}

ConfigProduct ConfigProduct::fromJson(const QByteArray& json, const QString& baseDir) {
  ConfigProduct config;
  ConfigProduct parsed;
  try {
    const Json document = JsonReader::parse(std::string_view(json.constData(), json.size()));
    const JsonReader root(document);
    root.requireObject();
    readString(root, "component_key", parsed.componentKey);
    readString(root, "subscribe_method", parsed.subscribeMethod);
    readInt(root, "subscription_period_seconds", parsed.subscriptionPeriodSeconds);
    readInt(root, "task_relative_expiration", parsed.taskRelativeExpiration);
    readString(root, "auth_base_url", parsed.authBaseUrl);
    readString(root, "auth_realm", parsed.authRealm);
    readString(root, "auth_client_id", parsed.authClientId);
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
    readInt(root, "log_push_interval_seconds", parsed.logPushIntervalSeconds);
    readString(root, "config_backend_url", parsed.configBackendUrl);
    readString(root, "config_id", parsed.configId);
    readString(root, "config_backend_key", parsed.configBackendKey);
    readString(root, "dev_server_url", parsed.devServerUrl);
    readString(root, "figma_token", parsed.figmaToken);
    readString(root, "ca_certificates_file", parsed.caCertificatesFile);
    if (!parsed.caCertificatesFile.isEmpty() && QFileInfo(parsed.caCertificatesFile).isRelative() && !baseDir.isEmpty())
      parsed.caCertificatesFile = QDir(baseDir).filePath(parsed.caCertificatesFile);
  } catch (const JsonDecodeError& e) {
    config.loadError = QStringLiteral("deployment settings file is malformed: %1").arg(QString::fromUtf8(e.what()));
    return config;
  }
  return parsed;
}
