/*
 * Declares a plain record of one application's identifiers and settings, with fromJson() and
 * toJson() to convert it from and to JSON.
 */
#pragma once

#include "branding/models/DesignConfig.h"
#include "branding/models/FirebaseConfig.h"

// The general section of a build configuration; the display reads only designConfig.
struct GeneralConfig {
  QString title;
  QString slug;
  QString icon;
  QString iconBackgroundColor;
  QString appstoreAppId;
  QString googlePlayAppId;
  QString appGalleryAppId;
  QString intercomAppId;
  QString intercomIosApiKey;
  QString intercomAndroidApiKey;
  QString deepLinkSchema;
  QString vendorVersion;
  QString miniappAuthUrl;
  DesignConfig designConfig;
  // These optionals tell a value that is not there from one that is present but empty.
  std::optional<FirebaseConfig> firebaseConfig;
  std::optional<QString> googleServicesConfig;
  std::optional<QString> googleServiceInfo;
  std::optional<QString> agconnectServices;

  static GeneralConfig fromJson(const JsonReader& value);
  Json toJson() const;
};
