/*
 * Encodes the subscriber as a flat object of three texts.
 */
#include "app/models/link/TaskPayload.h"

Json TaskPayload::toJson() const {
  return Json{{"terminal_id", terminalId}, {"device_name", deviceName}, {"component_key", componentKey}};
}
