#pragma once

#include "app/models/payload/IikoRestaurant.h"
#include "app/models/payload/IikoTerminal.h"
#include "app/models/payload/IikoTerminalGroup.h"

// The iiko terminal, its group and restaurant: shown to the operator and sent as
// connect attributes.
struct TerminalInfo {
  IikoTerminal terminal;
  IikoTerminalGroup terminalGroup;
  IikoRestaurant restaurant;

  static TerminalInfo fromJson(const JsonReader& json);
  Json toJson() const;
  bool operator==(const TerminalInfo&) const = default;
};
