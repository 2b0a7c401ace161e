#pragma once

#include "app/models/link/TerminalConfigData.h"

#include <string>

// New configuration data for one display, pushed over the live update channel.
struct UpdateConfigData {
  std::string terminalId;  // addressee
  std::string key;         // addressee component
  TerminalConfigData data;

  static UpdateConfigData fromJson(const JsonReader& json);
  Json toJson() const;
  // The encoding without the settings PIN.
  Json toLogJson() const;
  bool operator==(const UpdateConfigData&) const = default;
};
