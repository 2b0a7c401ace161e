#include "branding/tools/FontFamilies.h"

#include <QFont>
#include <QFontDatabase>
#include <QMutex>

namespace {

// The families a system's fallback search ends on for Latin and Cyrillic text, in turn:
// Debian's, then Windows'.
const char* const kInstalledFallbacks[] = {"DejaVu Sans", "Segoe UI", "Arial"};

}  // namespace

QHash<QString, QStringList>& FontFamilies::table() {
  static QHash<QString, QStringList> aliases;
  return aliases;
}

void FontFamilies::registerAlias(const QString& styleFamily, const QStringList& databaseFamilies) {
  if (databaseFamilies.isEmpty()) return;
  table().insert(styleFamily, databaseFamilies);
}

QStringList FontFamilies::resolve(const QString& styleFamily) {
  auto it = table().constFind(styleFamily);
  if (it == table().constEnd()) return {styleFamily};
  return *it;
}

bool FontFamilies::isRegistered(const QString& styleFamily) {
  return table().contains(styleFamily);
}

void FontFamilies::clear() {
  table().clear();
}

void FontFamilies::substituteAbsent(const QStringList& databaseFamilies) {
  static QMutex mutex;
  static QStringList seen;
  static QString fallback;
  const QMutexLocker lock(&mutex);
  for (const QString& family : databaseFamilies) {
    if (seen.contains(family)) continue;
    seen.append(family);
    // The database's own list: asking for one family would run the system's matching.
    const QStringList installed = QFontDatabase::families();
    if (installed.contains(family, Qt::CaseInsensitive) || !QFont::substitutes(family).isEmpty()) continue;
    if (fallback.isEmpty())
      for (const char* candidate : kInstalledFallbacks)
        if (installed.contains(QLatin1String(candidate))) {
          fallback = QLatin1String(candidate);
          break;
        }
    if (!fallback.isEmpty()) QFont::insertSubstitution(family, fallback);
  }
}
