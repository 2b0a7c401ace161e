#pragma once

#include "app/models/payload/Connection.h"
#include "app/models/payload/TerminalInfo.h"

// The pairing itself; this record alone is what the launch arguments carry.
struct PayloadData {
  Connection connection;
  TerminalInfo terminalInfo;

  static PayloadData fromJson(const JsonReader& json);
  Json toJson() const;
  bool operator==(const PayloadData&) const = default;
};
