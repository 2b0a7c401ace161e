/*
 * Returns a default localisation with its server address emptied, replacing "/".
 */
#include "branding/services/ServiceZelborBaseUrl.h"

Localization ServiceZelborBaseUrl::getLocalization() const {
  Localization localization;
  localization.serverUrl = QString();
  return localization;
}
