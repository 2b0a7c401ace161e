/*
 * Maps the Firebase identifiers to and from JSON; an absent or null one becomes empty text, and
 * toJson writes every key even when its text is empty.
 */
#include "branding/models/FirebaseConfig.h"

#include "branding/models/DesignValues.h"

FirebaseConfig FirebaseConfig::fromJson(const JsonReader& value) {
  value.requireObject();
  return {DesignValues::stringOrEmpty(value, "android_package_name"), DesignValues::stringOrEmpty(value, "ios_app_id"),
          DesignValues::stringOrEmpty(value, "ios_bundle_id")};
}

Json FirebaseConfig::toJson() const {
  Json json = Json::object();
  json["android_package_name"] = androidPackageName.toStdString();
  json["ios_app_id"] = iosAppId.toStdString();
  json["ios_bundle_id"] = iosBundleId.toStdString();
  return json;
}
