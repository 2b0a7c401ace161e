/*
 * Turns tab-separated text into rows of texts by language. The latest header line sets the
 * languages, and cell i + 1 of a later line belongs to language i, so rows above the first header
 * get no texts.
 */
#include "support/libs/translator/TranslatorService.h"

#include <QFile>
#include <stdexcept>

namespace {

// A real line break would end the row, so the file spells it as a backslash and an n.
QString unescapeLineBreaks(QString text) {
  return text.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
}

QString withoutBlanks(const QString& text) {
  QString out;
  for (QChar c : text)
    if (!c.isSpace()) out.append(c);
  return out;
}

QStringList headerLanguages(const QString& line) {
  QStringList cells = line.split(u'\t');
  QStringList languages;
  // Cell 0 is the header word itself. Trimming also removes the carriage return of a Windows line
  // ending.
  for (qsizetype i = 1; i < cells.size(); ++i) languages.append(unescapeLineBreaks(cells[i].toLower().trimmed()));
  return languages;
}

}  // namespace

TranslateFile TranslatorService::parse(const QString& text) {
  TranslateFile file;
  QStringList languages;
  for (const QString& line : text.split(u'\n')) {
    if (line.isEmpty()) continue;
    try {
      if (line.startsWith(QStringLiteral("Ключ"))) {
        languages = headerLanguages(line);
        continue;
      }
      const QStringList cells = line.split(u'\t');
      TranslateRow row;
      row.key = withoutBlanks(cells.first()).trimmed();
      // A line without a key, such as a lone carriage return, is skipped without an error.
      if (row.key.isEmpty()) continue;
      for (qsizetype i = 0; i < languages.size(); ++i) {
        // A short row gets empty texts for its missing languages; surplus cells are ignored.
        QString cell = i + 1 < cells.size() ? unescapeLineBreaks(cells[i + 1]) : QString();
        if (cell.endsWith(u'\r')) cell.chop(1);
        row.texts.insert(languages[i], cell);
      }
      file.rows.push_back(std::move(row));
    } catch (const std::exception&) {
      file.errors += QStringLiteral("Неверный формат [") + line + QStringLiteral("]\n");
    }
  }
  return file;
}

TranslateFile TranslatorService::readTranslate(const QString& path) const {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw std::runtime_error(QStringLiteral("translation file [%1] cannot be read: %2").arg(path, file.errorString()).toStdString());
  return parse(QString::fromUtf8(file.readAll()));
}
