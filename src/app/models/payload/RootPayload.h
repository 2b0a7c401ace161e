#pragma once

#include "app/models/payload/PayloadData.h"

#include <cstdint>

// A pairing as the payloads endpoint answers it; a launch payload gets secondsLeft 1.
struct RootPayload {
  int64_t secondsLeft = 0;
  PayloadData payload;

  static RootPayload fromJson(const JsonReader& json);
  Json toJson() const;
  bool operator==(const RootPayload&) const = default;
};
