#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QSettings;

// The persisted key-value store (INI file, keys in the General section). Every
// operation logs under the tag "ToolsStorage"; credential keys log without their value.
class ToolsStorage {
 public:
  // credentialKeys: the keys whose values are never logged.
  explicit ToolsStorage(QStringList credentialKeys = {});
  ~ToolsStorage();

  // Opens the store at the path; a second call does nothing.
  void init(const QString& path = QString());
  bool isOpen() const { return settings_ != nullptr; }

  std::optional<QString> getStringNullable(const QString& key);
  QString getString(const QString& key);
  // False when the value could not be written to the file (it is still held for this run);
  // lastFailure() then says why.
  bool putString(const QString& key, const QString& value);
  bool getBool(const QString& key, bool withLogs = true);
  void putBool(const QString& key, bool value);
  void remove(const QString& key);

  bool isCredentialKey(const QString& key) const { return credentialKeys_.contains(key); }
  QString fileName() const;
  const QString& lastFailure() const { return lastFailure_; }

 private:
  QSettings& store();
  // Writes the file now; a failure is reported once.
  bool sync();
  void reportUnsaved(const QString& file, const QString& reason);
  void logValue(const QString& operation, const QString& key, const QString& value);

  QStringList credentialKeys_;
  std::unique_ptr<QSettings> settings_;
  bool unsavedReported_ = false;
  QString lastFailure_;
};
