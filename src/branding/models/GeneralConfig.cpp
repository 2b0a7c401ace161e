/*
 * Decodes and encodes the general settings of a branded app, with the design and Firebase settings
 * nested inside. Plain texts fall back to "" and are written every time, while the optional parts
 * are written only when set. A new field must be added to both methods under the same key.
 */
#include "branding/models/GeneralConfig.h"

#include "branding/models/DesignValues.h"

using DesignValues::optQString;
using DesignValues::stringOrEmpty;

GeneralConfig GeneralConfig::fromJson(const JsonReader& value) {
  value.requireObject();
  GeneralConfig config;
  config.title = stringOrEmpty(value, "title");
  config.slug = stringOrEmpty(value, "slug");
  config.icon = stringOrEmpty(value, "icon");
  config.iconBackgroundColor = stringOrEmpty(value, "icon_background_color");
  config.appstoreAppId = stringOrEmpty(value, "appstore_app_id");
  config.googlePlayAppId = stringOrEmpty(value, "google_play_app_id");
  config.appGalleryAppId = stringOrEmpty(value, "app_gallery_app_id");
  config.intercomAppId = stringOrEmpty(value, "intercom_app_id");
  config.intercomIosApiKey = stringOrEmpty(value, "intercom_ios_api_key");
  config.intercomAndroidApiKey = stringOrEmpty(value, "intercom_android_api_key");
  config.deepLinkSchema = stringOrEmpty(value, "deep_link_schema");
  config.vendorVersion = stringOrEmpty(value, "vendor_version");
  config.miniappAuthUrl = stringOrEmpty(value, "miniapp_auth_url");
  // When there is no "config" object, designConfig keeps the value a new GeneralConfig starts
  // with. Errors inside a present object are raised by the nested decoder.
  if (auto design = value.optObject("config")) config.designConfig = DesignConfig::fromJson(*design);
  if (auto firebase = value.optObject("firebase_config")) config.firebaseConfig = FirebaseConfig::fromJson(*firebase);
  // optQString keeps a missing text apart from an empty one: "" stays set and is written back,
  // while an absent key stays absent.
  config.googleServicesConfig = optQString(value, "google_services_config");
  config.googleServiceInfo = optQString(value, "google_service_info");
  config.agconnectServices = optQString(value, "agconnect_services");
  return config;
}

Json GeneralConfig::toJson() const {
  Json json = Json::object();
  json["title"] = title.toStdString();
  json["slug"] = slug.toStdString();
  json["icon"] = icon.toStdString();
  json["icon_background_color"] = iconBackgroundColor.toStdString();
  json["appstore_app_id"] = appstoreAppId.toStdString();
  json["google_play_app_id"] = googlePlayAppId.toStdString();
  json["app_gallery_app_id"] = appGalleryAppId.toStdString();
  json["intercom_app_id"] = intercomAppId.toStdString();
  json["intercom_ios_api_key"] = intercomIosApiKey.toStdString();
  json["intercom_android_api_key"] = intercomAndroidApiKey.toStdString();
  json["deep_link_schema"] = deepLinkSchema.toStdString();
  json["vendor_version"] = vendorVersion.toStdString();
  json["miniapp_auth_url"] = miniappAuthUrl.toStdString();
  // Written without a condition, so the output has a "config" entry even if the input had none.
  json["config"] = designConfig.toJson();
  if (firebaseConfig) json["firebase_config"] = firebaseConfig->toJson();
  if (googleServicesConfig) json["google_services_config"] = googleServicesConfig->toStdString();
  if (googleServiceInfo) json["google_service_info"] = googleServiceInfo->toStdString();
  if (agconnectServices) json["agconnect_services"] = agconnectServices->toStdString();
  return json;
}
