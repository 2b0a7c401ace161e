#pragma once

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

// The simulator writes its JSON straight from the wire formats, keys in wire order.
using Json = nlohmann::ordered_json;

namespace SimJson {

inline std::string str(const QString& text) {
  return text.toStdString();
}

inline QByteArray dump(const Json& value) {
  return QByteArray::fromStdString(value.dump());
}

inline QByteArray pretty(const Json& value) {
  return QByteArray::fromStdString(value.dump(2)) + '\n';
}

// The parsed body, or nothing when it is not JSON.
inline std::optional<Json> parse(const QByteArray& body) {
  Json value = Json::parse(body.constData(), body.constData() + body.size(), nullptr, false);
  if (value.is_discarded()) return std::nullopt;
  return value;
}

inline QString text(const Json& object, const char* key) {
  if (!object.is_object()) return {};
  const auto it = object.find(key);
  if (it == object.end() || !it->is_string()) return {};
  return QString::fromStdString(it->get<std::string>());
}

}  // namespace SimJson
