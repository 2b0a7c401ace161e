#pragma once

#include <QString>

// Version and build number of the running package.
class WrapperPackageInfo {
 public:
  WrapperPackageInfo(QString version = {}, QString buildNumber = {})
      : version_(std::move(version)), buildNumber_(std::move(buildNumber)) {}

  void init(QString version, QString buildNumber) {
    version_ = std::move(version);
    buildNumber_ = std::move(buildNumber);
  }
  QString getVersion() const { return version_; }
  QString getBuildNumber() const { return buildNumber_; }
  // "1.4.2.57", or "1.4.2" when the build number is empty.
  QString versionLabel() const {
    const QString build = buildNumber_.trimmed();
    return build.isEmpty() ? version_ : version_ + u'.' + build;
  }

 private:
  QString version_;
  QString buildNumber_;
};
