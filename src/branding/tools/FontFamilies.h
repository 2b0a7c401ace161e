#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// Style families registered from font files. A design names a family by its file name
// (Inter-Bold), while the font database knows the family written inside the file (Inter);
// this table maps the first to the second so that styles find their fonts.
class FontFamilies {
 public:
  static void registerAlias(const QString& styleFamily, const QStringList& databaseFamilies);
  // The database families for a style family; the family itself when none is registered.
  static QStringList resolve(const QString& styleFamily);
  static bool isRegistered(const QString& styleFamily);
  static void clear();

 private:
  static QHash<QString, QStringList>& table();
};
