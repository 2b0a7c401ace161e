#pragma once

#include <QHash>
#include <QString>
#include <optional>

// The translation table prepared at start-up from "assets/translate.txt" (its "ru" column).
class Translate {
 public:
  static constexpr const char* languageCode = "ru";

  // Reads the translation file; throws when it is missing or unreadable, which ends start-up.
  void init();
  std::optional<QString> getTranslate(const QString& key) const;
  int size() const { return static_cast<int>(table_.size()); }

 private:
  QHash<QString, QString> table_;
};
