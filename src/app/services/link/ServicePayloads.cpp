/*
 * Mirrors one optional pairing between memory and a single settings key, so that both hold a value
 * or neither does. init fills the memory side from the store, and setData replaces both sides.
 */
#include "app/services/link/ServicePayloads.h"

#include "support/app/Registry.h"
#include "support/libs/logger/Log.h"
#include "support/tools/ToolsStorage.h"
#include "branding/config/SettingsKeys.h"

void ServicePayloads::init() {
  auto& storage = di<ToolsStorage>();
  const auto stored = storage.getStringNullable(SettingsKeys::payload.name);
  if (!stored) return;
  try {
    const std::string text = stored->toStdString();
    const Json json = JsonReader::parse(text);
    data_ = RootPayload::fromJson(JsonReader(json));
  } catch (const JsonDecodeError& e) {
    logE(QStringLiteral("Сохранённая привязка не читается, удаляем"), e);
    data_.reset();
    storage.remove(SettingsKeys::payload.name);
  }
}

void ServicePayloads::setData(std::optional<RootPayload> payload) {
  // Serialised before the move below, because payload must not be read afterwards; the same text
  // serves the log and the store.
  const std::string text = payload ? payload->toJson().dump() : std::string("null");
  logI(QStringLiteral("Вызван ") + QString::fromStdString(text));
  data_ = std::move(payload);
  auto& storage = di<ToolsStorage>();
  if (data_) storage.putString(SettingsKeys::payload.name, QString::fromStdString(text));
  else storage.remove(SettingsKeys::payload.name);
}

std::optional<Connection> ServicePayloads::pluginConnection() const {
  if (!data_) return std::nullopt;
  return data_->payload.connection;
}
