#pragma once

#include "branding/models/Brand.h"

#include <vector>

// A localisation of the brand: its server, design configuration and brands.
struct Localization {
  QString name;
  QString serverUrl = QStringLiteral("/");  // always ends with "/"
  DesignConfig designConfig;
  QStringList associatedDomains;
  std::vector<Brand> brands;

  static Localization fromJson(const JsonReader& value);
  Json toJson() const;
  static QString withTrailingSlash(const QString& url);
};
