// Any bytes given to the order context decoder either decode or fail with a
// JsonDecodeError; what decodes encodes, and decodes again to the same context.
#include "app/models/context/AppContext.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  AppContext context;
  try {
    context = AppContext::fromText(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const JsonDecodeError&) {
    return 0;
  }
  const std::string encoded = context.toJson().dump();
  if (!(AppContext::fromText(encoded) == context)) std::abort();
  return 0;
}
