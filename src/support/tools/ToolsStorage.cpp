#include "support/tools/ToolsStorage.h"

#include "support/libs/logger/Log.h"
#include "support/utils/AppPaths.h"
#include "support/utils/PrivatePaths.h"

#include <QFileInfo>
#include <cstdio>

#include <QSettings>
#include <stdexcept>

namespace {
const QString kTag = QStringLiteral("ToolsStorage");

// Whether the store already has this text under the key.
bool holds(const QSettings& store, const QString& key, const QString& text) {
  const QVariant current = store.value(key);
  return current.isValid() && current.toString() == text;
}
}  // namespace

ToolsStorage::ToolsStorage(QStringList credentialKeys) : credentialKeys_(std::move(credentialKeys)) {}
ToolsStorage::~ToolsStorage() = default;

void ToolsStorage::init(const QString& path) {
  if (settings_) return;
  const QString file = path.isEmpty() ? AppPaths::settingsFile() : path;
  // The store holds the pairing: owner-only folder and file. QSettings keeps the mode of
  // the existing file when it rewrites it.
  QString reason;
  if (!PrivatePaths::ensureDir(QFileInfo(file).absolutePath(), &reason) || !PrivatePaths::ensureFile(file, &reason))
    reportUnsaved(file, reason);
  settings_ = std::make_unique<QSettings>(file, QSettings::IniFormat);
}

QString ToolsStorage::fileName() const {
  return settings_ ? settings_->fileName() : QString();
}

bool ToolsStorage::sync() {
  store().sync();
  if (store().status() == QSettings::NoError) return true;
  const QString file = store().fileName();
  const QFileInfo info(file);
  QString reason = store().status() == QSettings::FormatError ? QStringLiteral("the file is not a settings file")
                   : info.isDir()                              ? QStringLiteral("it is a folder")
                   : !QFileInfo(info.absolutePath()).isWritable() && !info.exists()
                       ? QStringLiteral("no permission to write in its folder")
                   : info.exists() && !info.isWritable() ? QStringLiteral("no permission to write it")
                                                         : QStringLiteral("the file cannot be written");
  lastFailure_ = reason;
  reportUnsaved(file, reason);
  return false;
}

void ToolsStorage::reportUnsaved(const QString& file, const QString& reason) {
  // Said once: the display goes on, but nothing it stores (its terminal id, the pairing)
  // survives a restart, and the operator has to know why.
  if (unsavedReported_) return;
  unsavedReported_ = true;
  const QString line = QStringLiteral("Settings are not saved: [%1] %2").arg(file, reason);
  std::fprintf(stderr, "%s\n", qPrintable(line));
  std::fflush(stderr);
  TaggedLogger::error(kTag, line);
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

bool ToolsStorage::putString(const QString& key, const QString& value) {
  logValue(QStringLiteral("putString"), key, value);
  // The same value again is not written: a rewrite costs two fdatasync calls, and some
  // values are put at every start and every context.
  if (holds(store(), key, value)) return true;
  store().setValue(key, value);
  // Persist now: the display may be switched off at any moment.
  return sync();
}

bool ToolsStorage::getBool(const QString& key, bool withLogs) {
  const QVariant value = store().value(key);
  const bool result = value.isValid() && value.toString().trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
  if (withLogs) logValue(QStringLiteral("getString"), key, value.isValid() ? (result ? QStringLiteral("true") : QStringLiteral("false")) : QStringLiteral("null"));
  return result;
}

void ToolsStorage::putBool(const QString& key, bool value) {
  const QString text = value ? QStringLiteral("true") : QStringLiteral("false");
  logValue(QStringLiteral("putString"), key, text);
  if (holds(store(), key, text)) return;
  store().setValue(key, value);
  sync();
}

void ToolsStorage::remove(const QString& key) {
  if (store().contains(key)) {
    store().remove(key);
    sync();
  }
  TaggedLogger::info(kTag, QStringLiteral("remove[") + key + u']');
}
