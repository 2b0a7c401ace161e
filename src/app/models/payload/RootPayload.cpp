/*
 * Maps the pairing and its seconds to and from JSON; both are required when decoding.
 */
#include "app/models/payload/RootPayload.h"

RootPayload RootPayload::fromJson(const JsonReader& json) {
  json.requireObject();
  return {json.integer("seconds_left"), PayloadData::fromJson(json.object("payload"))};
}

Json RootPayload::toJson() const {
  return Json{{"seconds_left", secondsLeft}, {"payload", payload.toJson()}};
}
