#pragma once

#include "app/models/payload/RootPayload.h"

#include <optional>

// Holds the current pairing and keeps it in the settings store across restarts.
class ServicePayloads {
 public:

  // Loads the stored pairing. A stored value that no longer decodes is dropped.
  void init();
  void setData(std::optional<RootPayload> payload);
  void clear() { setData(std::nullopt); }

  const std::optional<RootPayload>& data() const { return data_; }
  bool isPaired() const { return data_.has_value(); }
  // The plugin connection ("pluginConnectionData").
  std::optional<Connection> pluginConnection() const;

 private:
  std::optional<RootPayload> data_;
};
