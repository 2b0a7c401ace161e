#include "support/utils/ErrorPlace.h"

namespace {

QString normalised(const char* fileName) {
  return QString::fromUtf8(fileName).replace(u'\\', u'/');
}

// Every file of the build is named the way this one is: its checkout is what precedes this
// file's own path from the checkout.
const QString& checkoutPrefix() {
  static const QString prefix = [] {
    const QString self = normalised(std::source_location::current().file_name());
    const QString fromCheckout = QStringLiteral("src/support/utils/ErrorPlace.cpp");
    return self.endsWith(fromCheckout) ? self.left(self.size() - fromCheckout.size()) : QString();
  }();
  return prefix;
}

}  // namespace

QString ErrorPlace::sourcePath(const char* fileName) {
  const QString path = normalised(fileName);
  const QString& prefix = checkoutPrefix();
  return !prefix.isEmpty() && path.startsWith(prefix) ? path.mid(prefix.size()) : path;
}

QString ErrorPlace::of(const std::source_location& where) {
  return QStringLiteral("%1:%2 in %3")
      .arg(sourcePath(where.file_name()))
      .arg(where.line())
      .arg(QString::fromUtf8(where.function_name()));
}
