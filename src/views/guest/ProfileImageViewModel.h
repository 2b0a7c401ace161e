#pragma once

#include "views/guest/GuestPanelViewModel.h"

#include <QtQml/qqmlregistration.h>

// The guest's avatar: the client's picture through the image cache, cut to a circle, and the
// placeholder shown while there is none or it fails. Without any avatar placeholder in the
// design the placeholder is the built-in profile icon on the accent colour; with one, the
// neutral placeholder's picture on a light box: the asset of that file name, or, while a
// configuration loaded by the debug tools is in use, the picture at the setting's link on
// the debug URL's host (the asset when that picture fails).
class ProfileImageViewModel : public GuestPanelViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString pictureSource READ pictureSource NOTIFY rebuilt)
  Q_PROPERTY(bool defaultPlaceholder READ defaultPlaceholder NOTIFY rebuilt)
  Q_PROPERTY(QString placeholderSource READ placeholderSource NOTIFY rebuilt)
  Q_PROPERTY(QString placeholderAssetSource READ placeholderAssetSource NOTIFY rebuilt)

 public:
  static constexpr const char* defaultAsset = "assets/images/profile_male.svg";

  explicit ProfileImageViewModel(QObject* parent = nullptr);

  const QString& pictureSource() const { return pictureSource_; }
  bool defaultPlaceholder() const { return defaultPlaceholder_; }
  // The placeholder picture: the network one in the debug case, else the asset.
  const QString& placeholderSource() const { return placeholderSource_; }
  const QString& placeholderAssetSource() const { return placeholderAssetSource_; }

 protected:
  void read() override;

 private:
  // The host of a configuration loaded by the debug tools, else empty.
  QString debugImageBase() const;

 private:
  QString pictureSource_;
  bool defaultPlaceholder_ = true;
  QString placeholderSource_;
  QString placeholderAssetSource_;
};
