#pragma once

#include "branding/models/Localization.h"

// Supplies the current localisation to the design service. The display serves one
// localisation whose settings all stay at their defaults.
class ServiceZelborBaseUrl {
 public:
  Localization getLocalization() const;
};
