#pragma once

#include <QHash>
#include <QString>
#include <vector>

// One row of a translation file: the key and its text per language code.
struct TranslateRow {
  QString key;
  QHash<QString, QString> texts;
};

struct TranslateFile {
  std::vector<TranslateRow> rows;
  // "Неверный формат [line]" and a line break for every line that could not be read.
  QString errors;
};

// Reads tab-separated translation files: a header line starting with "Ключ" names the
// language columns, every other line is a key with one text per language.
class TranslatorService {
 public:
  // Throws std::runtime_error when the file is missing or unreadable.
  TranslateFile readTranslate(const QString& path) const;
  static TranslateFile parse(const QString& text);
};
