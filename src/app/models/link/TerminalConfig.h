#pragma once

#include "app/models/link/TerminalConfigData.h"

#include <optional>

struct TerminalConfig {
  std::optional<TerminalConfigData> data;

  static TerminalConfig fromJson(const JsonReader& json);
  Json toJson() const;
  Json toLogJson() const;
  std::string toLogString() const;
  // A configuration with the given data in place of the old one (absent stays absent).
  TerminalConfig copyWith(std::optional<TerminalConfigData> newData) const { return {std::move(newData)}; }
  bool operator==(const TerminalConfig&) const = default;
};
