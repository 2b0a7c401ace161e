#pragma once

#include "branding/models/DesignConfig.h"

// A brand of a localisation with its own design configuration.
struct Brand {
  QString name;
  QString companyName;
  QString slug;
  DesignConfig config;

  static Brand fromJson(const JsonReader& value);
  Json toJson() const;
};
