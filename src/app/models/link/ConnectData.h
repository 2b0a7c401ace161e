#pragma once

#include "app/models/link/Attribute.h"

#include <vector>

// Body of the connect call.
struct ConnectData {
  std::vector<Attribute> attributes;

  Json toJson() const;
  bool operator==(const ConnectData&) const = default;
};
