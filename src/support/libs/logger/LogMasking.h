#pragma once

#include "support/libs/json/JsonReader.h"

#include <QString>
#include <utility>
#include <vector>

// Keeps credentials out of log lines: the Authorization header and the values under
// "password", "client_secret", "access_token", "refresh_token" and "settings_pin" become
// three asterisks. Personal numbers under "phoneNumber" and "cardNumber" keep their last
// four characters.
class LogMasking {
 public:
  static constexpr const char* mask = "***";

  static bool isSecretKey(const QString& key);
  static bool isSecretHeader(const QString& name);
  static bool isPersonalNumberKey(const QString& key);
  // "***" + the last four characters ("***" alone for four or fewer); "" stays "".
  static QString maskedNumber(const QString& number);

  // A copy with every secret value (at any depth) masked.
  static Json maskJson(const Json& value);
  using Headers = std::vector<std::pair<QString, QString>>;  // name, value; as requests hold them
  static Headers maskHeaders(const Headers& headers);
  // Last line of defence on finished text: "key": "v", key=v, key: v and Bearer values.
  static QString maskText(const QString& text);

  // A body held as text: a JSON document or a form (key=value&...) gets its secret values
  // masked field by field; any other text goes through maskText.
  static QString maskBody(const QString& text);
  // Brand documents may carry passwords of other services ("click_house_password"): every
  // JSON string value whose key contains "password" is masked whole, spaces and all.
  static QString maskPasswordFields(const QString& jsonText);

  // {key: value, key: value} with plain (unquoted) strings, lists as [a, b].
  static QString plain(const Json& value);
};
