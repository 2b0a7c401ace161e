/*
 * Derives the wire form of a request from its stored fields: the full URI, the header lookups and
 * the body bytes. The const methods leave the description unchanged, so it can be sent again.
 */
#include "support/libs/rest/HttpRequestOptions.h"

#include <QUrlQuery>

namespace {

QString plainValue(const Json& value) {
  if (value.is_string()) return QString::fromStdString(value.get<std::string>());
  if (value.is_null()) return QString();
  return QString::fromStdString(value.dump());
}

// Joins percent-encoded pairs: {"a": "x y", "b": null} gives "a=x%20y&b=". Nested values are
// encoded as their JSON text.
QByteArray formEncode(const Json& fields) {
  QByteArray out;
  for (auto it = fields.begin(); it != fields.end(); ++it) {
    if (!out.isEmpty()) out += '&';
    out += QUrl::toPercentEncoding(QString::fromStdString(it.key()));
    out += '=';
    out += QUrl::toPercentEncoding(plainValue(it.value()));
  }
  return out;
}

}  // namespace

QUrl HttpRequestOptions::uri() const {
  QUrl full = url;
  if (query.empty()) return full;
  // Starts from any query already in url, so those items stay, and repeated names are kept.
  QUrlQuery q(full);
  for (const auto& [name, value] : query) q.addQueryItem(name, value);
  full.setQuery(q);
  return full;
}

std::optional<QString> HttpRequestOptions::header(const QString& name) const {
  for (const auto& [key, value] : headers)
    if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
  return std::nullopt;
}

// Replaces the first match and keeps its spelling and position.
void HttpRequestOptions::setHeader(const QString& name, const QString& value) {
  for (auto& [key, current] : headers) {
    if (key.compare(name, Qt::CaseInsensitive) == 0) {
      current = value;
      return;
    }
  }
  headers.emplace_back(name, value);
}

void HttpRequestOptions::removeHeader(const QString& name) {
  std::erase_if(headers, [&](const auto& entry) { return entry.first.compare(name, Qt::CaseInsensitive) == 0; });
}

bool HttpRequestOptions::extraIsTrue(const QString& key) const {
  // Only a real bool counts; 1 or "true" gives false, as does a missing key.
  const QVariant value = extra.value(key);
  return value.typeId() == QMetaType::Bool && value.toBool();
}

QByteArray HttpRequestOptions::encodedBody() const {
  if (data.is_null()) return {};
  if (data.is_string()) return QByteArray::fromStdString(data.get<std::string>());
  // The prefix test also accepts a type with a charset suffix.
  if (data.is_object() && contentType.startsWith(QLatin1String(contentTypeForm))) return formEncode(data);
  return QByteArray::fromStdString(data.dump());
}
