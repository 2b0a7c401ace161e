/*
 * Chooses the implementation at compile time; each one's text carries its own prefix, so neither
 * opens the other's.
 */
#include "support/utils/DataProtection.h"

#ifdef _WIN32
#include "support/utils/DpapiDataProtection.h"
#else
#include "support/utils/SodiumDataProtection.h"
#endif

std::unique_ptr<DataProtection> DataProtection::platformDefault() {
#ifdef _WIN32
  return std::make_unique<DpapiDataProtection>();
#else
  return std::make_unique<SodiumDataProtection>(SodiumDataProtection::defaultKeyFile());
#endif
}
