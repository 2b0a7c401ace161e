#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// Small helpers of the branding core library: links, file download and saving, the
// console log, and its error type.
namespace ZelborTools {

enum class LinkVariant {
  file,   // base and link joined as they are
  image,  // one "/" dropped where base ends and link begins with one
};

// An empty link or one starting with "http" (any case) is kept; any other link is joined
// to the base. Every "///" of the result becomes "//".
QString useGlobalLinkIfNeed(const QString& link, const QString& base, LinkVariant variant);

// GET base + link (file variant) with the plain HTTP client; a status above 399 or a
// transport failure raises AppBuilderException.
QByteArray loadFile(const QString& base, const QString& link);
// Writes the bytes to a new file at the path, replacing any content.
void saveFile(const QByteArray& bytes, const QString& path);

// Raises AppBuilderException; an AppBuilderException cause passes its own cause and trace.
[[noreturn]] void throwError(const QString& message, std::exception_ptr cause, const QString& stackTrace = QString());
[[noreturn]] void throwError(const QString& message, const QString& cause, const QString& stackTrace = QString());

// "[ZELBOR SDK] " + text on the console (not the application log).
void log(const QString& text);

// The last path segment reduced to a plain file name: no separator of any platform, no
// leading dots, no drive colon. Empty when nothing safe remains.
QString safeFileName(const QString& name);

}  // namespace ZelborTools
