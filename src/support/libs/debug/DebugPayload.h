#pragma once

#include "support/libs/debug/DebugItem.h"
#include "support/libs/json/JsonReader.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

// What a view offers to the data viewer: a title (the view's name) and its entries in
// order. Values arrive as JSON (a record is put in its JSON form). Credentials never
// leave in the clear: every value under a credential-named key is "***", and the guest's
// phone and card numbers keep only their last four characters.
class DebugPayload {
 public:
  static constexpr const char* mask = "***";

  explicit DebugPayload(QString title = {}) : title_(std::move(title)) {}

  // A list becomes a group "key  [ n ]" of its elements under key_1, key_2, ...; a map a
  // group "key  { n }" of its entries; anything else a simple value with its text form.
  void put(const QString& key, const Json& value);

  const QString& title() const { return title_; }
  const std::vector<DebugItem>& items() const { return items_; }

  // The entries that match the search text (lower-cased, case-insensitive): an item whose
  // key contains it whole, else only its values whose key or value contains it (a group
  // with the children that match, or whole when its title matches). Empty text: all.
  std::vector<DebugItem> filtered(const QString& search) const;

  // The shared file's text: the title, then one line per value, groups indented.
  static QString toText(const QString& title, const std::vector<DebugItem>& items);

  // password, secret, token, authorization, api keys, "key" and "pin" as words of the key.
  static bool isCredentialKey(const QString& key);
  static DebugValue convert(const QString& key, const Json& value);

 private:
  QString title_;
  std::vector<DebugItem> items_;
};

// The payload of a view, asked for when the debug icon is tapped; none: nothing to show.
using DebugPayloadProvider = std::function<std::optional<DebugPayload>()>;
