// Any bytes given to the queue message decoder either decode or fail with a
// JsonDecodeError; what decodes encodes, and decodes again to the same message.
#include "app/models/link/RabbitMessage.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  RabbitMessage message;
  try {
    message = RabbitMessage::fromBody(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const JsonDecodeError&) {
    return 0;
  }
  message.toLogString();
  message.addresseeTerminalId();
  const std::string encoded = message.toJson().dump();
  if (!(RabbitMessage::fromBody(encoded) == message)) std::abort();
  return 0;
}
