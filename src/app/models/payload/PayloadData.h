#pragma once

#include "models/payload/Connection.h"
#include "models/payload/TerminalInfo.h"

// The pairing itself; this record alone is what the launch arguments carry.
struct PayloadData {
  Connection connection;
  TerminalInfo terminalInfo;

  static PayloadData fromJson(const JsonReader& json);
  Json toJson() const;
  bool operator==(const PayloadData&) const = default;
};
