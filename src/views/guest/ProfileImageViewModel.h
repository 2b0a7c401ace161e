#pragma once

#include "views/guest/GuestPanelModel.h"

#include <QtQml/qqmlregistration.h>

// The guest's avatar: the client's picture through the image cache, and the placeholder
// shown while there is none or it fails. Without any avatar placeholder in the design the
// placeholder is the built-in profile icon on the accent colour; with one, the neutral
// placeholder's picture (an asset of that file name) on a light box.
class ProfileImageViewModel : public GuestPanelModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString pictureSource READ pictureSource NOTIFY rebuilt)
  Q_PROPERTY(bool defaultPlaceholder READ defaultPlaceholder NOTIFY rebuilt)
  Q_PROPERTY(QString placeholderSource READ placeholderSource NOTIFY rebuilt)
  Q_PROPERTY(bool placeholderIsVector READ placeholderIsVector NOTIFY rebuilt)

 public:
  static constexpr const char* defaultAsset = "assets/images/profile_male.svg";

  explicit ProfileImageViewModel(QObject* parent = nullptr);

  const QString& pictureSource() const { return pictureSource_; }
  bool defaultPlaceholder() const { return defaultPlaceholder_; }
  const QString& placeholderSource() const { return placeholderSource_; }
  bool placeholderIsVector() const { return placeholderIsVector_; }

  // A path ending in ".svg", in any letter case, is drawn as a vector picture.
  static bool isVectorPath(const QString& path);

 protected:
  void read() override;

 private:
  QString pictureSource_;
  bool defaultPlaceholder_ = true;
  QString placeholderSource_;
  bool placeholderIsVector_ = true;
};
