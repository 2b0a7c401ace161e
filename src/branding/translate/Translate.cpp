/*
 * Loads the translation file into a table of texts for one language and answers lookups from it.
 * Before init, or after a failed read, the table is empty and getTranslate returns nullopt.
 */
#include "branding/translate/Translate.h"

#include "branding/AppAssets.h"
#include "support/libs/logger/Log.h"
#include "support/libs/translator/TranslatorService.h"

void Translate::init() {
  TranslateFile file;
  try {
    file = TranslatorService().readTranslate(AppAssets::filePath(AppAssets::translate));
  } catch (const std::exception& e) {
    // Every key has a built-in default text: the display starts with those.
    logE(QStringLiteral("Файл переводов не загружен, используются тексты по умолчанию"), e);
    table_.clear();
    return;
  }
  // Errors in the file are only logged; the rows that were read are still used.
  if (!file.errors.isEmpty()) logE(QStringLiteral("Ошибки файла переводов"), file.errors);
  QHash<QString, QString> table;
  // A row without a text for this language is skipped, and a repeated key keeps its last text.
  for (const TranslateRow& row : file.rows)
    if (auto text = row.texts.constFind(QLatin1String(languageCode)); text != row.texts.constEnd()) table.insert(row.key, *text);
  table_ = std::move(table);
  logI(QStringLiteral("Загружено переводов [") + QString::number(table_.size()) + u']');
}

std::optional<QString> Translate::getTranslate(const QString& key) const {
  auto it = table_.constFind(key);
  if (it == table_.constEnd()) return std::nullopt;
  return *it;
}
