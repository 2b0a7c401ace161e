#include "support/utils/ErrorPlace.h"

namespace {

QString normalised(const char* fileName) {
  return QString::fromUtf8(fileName).replace(u'\\', u'/');
}

// A file compiled the way this one was is named after the same prefix: what precedes this
// file's own path from the checkout.
const QString& checkoutPrefix() {
  static const QString prefix = [] {
    const QString self = normalised(std::source_location::current().file_name());
    const QString fromCheckout = QStringLiteral("src/support/utils/ErrorPlace.cpp");
    return self.endsWith(fromCheckout) ? self.left(self.size() - fromCheckout.size()) : QString();
  }();
  return prefix;
}

// A file named another way than this one (an incremental build with another compiler
// launcher): relative to the build folder, or absolute.
QString fromCheckoutGuessed(QString path) {
  if (path.startsWith(QStringLiteral("../")) || path.startsWith(QStringLiteral("./"))) {
    while (path.startsWith(QStringLiteral("../")) || path.startsWith(QStringLiteral("./")))
      path.remove(0, path.indexOf(u'/') + 1);
    return path;
  }
  // The checkout is the folder above the first of its top folders.
  qsizetype top = -1;
  for (const char* folder : {"/src/", "/tests/", "/tools/", "/bench/"}) {
    const qsizetype at = path.indexOf(QLatin1String(folder));
    if (at >= 0 && (top < 0 || at < top)) top = at;
  }
  return top >= 0 ? path.mid(top + 1) : path;
}

}  // namespace

QString ErrorPlace::sourcePath(const char* fileName) {
  const QString path = normalised(fileName);
  const QString& prefix = checkoutPrefix();
  if (!prefix.isEmpty() && path.startsWith(prefix)) return path.mid(prefix.size());
  return fromCheckoutGuessed(path);
}

QString ErrorPlace::of(const std::source_location& where) {
  return QStringLiteral("%1:%2 in %3")
      .arg(sourcePath(where.file_name()))
      .arg(where.line())
      .arg(QString::fromUtf8(where.function_name()));
}
