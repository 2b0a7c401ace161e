/*
 * Encodes the task body, with the payload as a nested object.
 */
#include "app/models/link/TaskData.h"

Json TaskData::toJson() const {
  return Json{{"method", method}, {"relative_expiration", relativeExpiration}, {"payload", payload.toJson()}};
}
