#pragma once

#include "support/libs/json/JsonReader.h"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <optional>
#include <utility>
#include <vector>

// The description of one HTTP call: everything needed to send it, and to send it again
// later (a retry after a token refresh re-sends a stored description).
class HttpRequestOptions {
 public:
  using Pairs = std::vector<std::pair<QString, QString>>;

  static constexpr const char* contentTypeJson = "application/json";
  static constexpr const char* contentTypeForm = "application/x-www-form-urlencoded";
  // Extra entry: the path as the REST client gave it, before it was joined to the base URL.
  static constexpr const char* extraPath = "rest_path";

  QString method = QStringLiteral("GET");
  QUrl url;     // absolute, without the query
  Pairs query;  // in order; absent values are simply not added
  Pairs headers;
  // A map or list is sent as JSON, or as a form when the content type is the form type;
  // a string is sent as its UTF-8 text; null sends no body.
  Json data;
  QString contentType = QString::fromLatin1(contentTypeJson);
  // Per-request flags read by interceptors ("not_auth", "public", "ignoreTokenError").
  QVariantMap extra;

  // The full URI with the query, as sent and as logged.
  QUrl uri() const;

  std::optional<QString> header(const QString& name) const;  // case-insensitive
  void setHeader(const QString& name, const QString& value);
  void removeHeader(const QString& name);

  bool extraIsTrue(const QString& key) const;
  bool hasExtra(const QString& key) const { return extra.contains(key); }

  // The body bytes for the wire.
  QByteArray encodedBody() const;
};
