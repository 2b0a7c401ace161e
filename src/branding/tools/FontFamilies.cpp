/*
 * Keeps one table for the whole process, in which registering a style family again replaces its
 * earlier entry.
 */
#include "branding/tools/FontFamilies.h"

QHash<QString, QStringList>& FontFamilies::table() {
  static QHash<QString, QStringList> aliases;
  return aliases;
}

void FontFamilies::registerAlias(const QString& styleFamily, const QStringList& databaseFamilies) {
  // Ignoring an empty list keeps any earlier alias and means that resolve always returns at least
  // one family.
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
