#include "branding/translate/Translate.h"

#include "branding/AppAssets.h"
#include "support/libs/logger/Log.h"
#include "support/libs/translator/TranslatorService.h"

void Translate::init() {
  const TranslateFile file = TranslatorService().readTranslate(AppAssets::filePath(AppAssets::translate));
  if (!file.errors.isEmpty()) logE(QStringLiteral("Ошибки файла переводов"), file.errors);
  QHash<QString, QString> table;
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
