#include "support/tools/ToolsStorage.h"

#include "support/libs/logger/Log.h"
#include "support/utils/AppPaths.h"

#include <QSettings>
#include <stdexcept>

namespace {
const QString kTag = QStringLiteral("ToolsStorage");
}

ToolsStorage::ToolsStorage(QStringList credentialKeys) : credentialKeys_(std::move(credentialKeys)) {}
ToolsStorage::~ToolsStorage() = default;

void ToolsStorage::init(const QString& path) {
  if (settings_) return;
  settings_ = std::make_unique<QSettings>(path.isEmpty() ? AppPaths::settingsFile() : path, QSettings::IniFormat);
}

QSettings& ToolsStorage::store() {
  if (!settings_) throw std::logic_error("ToolsStorage used before init()");
  return *settings_;
}

void ToolsStorage::logValue(const QString& operation, const QString& key, const QString& value) {
  QString text = operation + u'[' + key + u']';
  if (!isCredentialKey(key)) text += u'[' + value + u']';
  TaggedLogger::info(kTag, text);
}

std::optional<QString> ToolsStorage::getStringNullable(const QString& key) {
  const QVariant value = store().value(key);
  std::optional<QString> result;
  if (value.isValid()) result = value.toString();
  logValue(QStringLiteral("getString"), key, result.value_or(QStringLiteral("null")));
  return result;
}

QString ToolsStorage::getString(const QString& key) {
  return getStringNullable(key).value_or(QString());
}

void ToolsStorage::putString(const QString& key, const QString& value) {
  logValue(QStringLiteral("putString"), key, value);
  store().setValue(key, value);
  // Persist now: the display may be switched off at any moment.
  store().sync();
}

bool ToolsStorage::getBool(const QString& key, bool withLogs) {
  const QVariant value = store().value(key);
  const bool result = value.isValid() && value.toString().trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
  if (withLogs) logValue(QStringLiteral("getString"), key, value.isValid() ? (result ? QStringLiteral("true") : QStringLiteral("false")) : QStringLiteral("null"));
  return result;
}

void ToolsStorage::putBool(const QString& key, bool value) {
  logValue(QStringLiteral("putString"), key, value ? QStringLiteral("true") : QStringLiteral("false"));
  store().setValue(key, value);
  store().sync();
}

void ToolsStorage::remove(const QString& key) {
  store().remove(key);
  store().sync();
  TaggedLogger::info(kTag, QStringLiteral("remove[") + key + u']');
}
