#pragma once

#include "support/libs/json/JsonReader.h"

#include <cstdint>
#include <optional>
#include <string>

// The terminal's settings for this display; absent fields fall back to the product defaults.
struct TerminalConfigData {
  std::optional<int64_t> sessionTimeoutMinutes;
  std::optional<std::string> settingsPin;  // access code: never logged

  static TerminalConfigData fromJson(const JsonReader& json);
  Json toJson() const;
  // The encoding without "settings_pin".
  Json toLogJson() const;
  std::string toLogString() const;
  bool operator==(const TerminalConfigData&) const = default;
};
