/*
 * Chooses the protection at compile time, so a build includes and creates just one of the two
 * implementations.
 */
#include "support/libs/protection/DataProtection.h"

#ifdef _WIN32
#include "support/libs/protection/DpapiDataProtection.h"
#else
#include "support/libs/protection/SodiumDataProtection.h"
#endif

std::unique_ptr<DataProtection> DataProtection::platformDefault() {
#ifdef _WIN32
  return std::make_unique<DpapiDataProtection>();
#else
  return std::make_unique<SodiumDataProtection>(SodiumDataProtection::defaultKeyFile());
#endif
}
