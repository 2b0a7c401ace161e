/*
 * Resolves links, downloads and writes files, prints to stdout and reports failures as
 * AppBuilderException. loadFile ties most of it together: it resolves the link, fetches it, logs a
 * summary and sends every failure through throwError, which keeps the innermost cause and trace.
 */
#include "branding/tools/ZelborTools.h"

#include "support/app/Registry.h"
#include "branding/config/Config.h"
#include "support/libs/rest/PlainHttpClient.h"
#include "branding/tools/AppBuilderException.h"

#include <QFile>
#include <QUrl>
#include <cstdio>

namespace ZelborTools {

namespace {

// Looked up on each download, so a Config registered later is used from the next call on.
QString caFile() {
  auto& registry = Registry::instance();
  return registry.isRegistered<Config>() ? registry.get<Config>().caCertificatesFile : QString();
}

// Rethrowing is the way to reach the exception behind the pointer. A null pointer skips the
// handlers and gives a null string.
QString describe(std::exception_ptr error) {
  try {
    if (error) std::rethrow_exception(error);
  } catch (const AppBuilderException& e) {
    return e.cause();
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
    return QStringLiteral("unknown error");
  }
  return QString();
}

void console(const QString& text) {
  std::fprintf(stdout, "%s\n", text.toUtf8().constData());
  // Redirected output is block-buffered; the flush makes each line appear at once.
  std::fflush(stdout);
}

}  // namespace

QString useGlobalLinkIfNeed(const QString& link, const QString& base, LinkVariant variant) {
  if (link.isEmpty() || link.toLower().startsWith(u"http")) return link;
  QString tail = link;
  // "base/" and "/x.png" give "base/x.png" as an image, but "base//x.png" as a file.
  if (variant == LinkVariant::image && base.endsWith(u'/') && tail.startsWith(u'/')) tail.remove(0, 1);
  QString joined = base + tail;
  joined.replace(QStringLiteral("///"), QStringLiteral("//"));
  return joined;
}

void log(const QString& text) {
  console(QStringLiteral("[ZELBOR SDK] ") + text);
}

void throwError(const QString& message, std::exception_ptr cause, const QString& stackTrace) {
  try {
    if (cause) std::rethrow_exception(cause);
  } catch (const AppBuilderException& inner) {
    // Only the message is replaced; the stackTrace argument is dropped in favour of the inner one.
    // A throw from a handler is not caught by its sibling, so it leaves the function, while other
    // exceptions fall through to describe below.
    throw AppBuilderException(message, inner.cause(), inner.stackTrace());
  } catch (...) {
  }
  throw AppBuilderException(message, describe(cause), stackTrace);
}

void throwError(const QString& message, const QString& cause, const QString& stackTrace) {
  throw AppBuilderException(message, cause, stackTrace);
}

QByteArray loadFile(const QString& base, const QString& link) {
  const QString url = useGlobalLinkIfNeed(link, base, LinkVariant::file);
  const QString failure = QStringLiteral("CAN NOT LOAD FILE WITH URL[") + url + QStringLiteral("]. PLEASE CHECK URL GETTING");
  try {
    log(QStringLiteral("loading file from url: [") + url + u']');
    const PlainHttpResponse response = PlainHttpClient(caFile()).get(QUrl(url));
    if (!response.networkError.isEmpty()) throwError(failure, response.networkError, QStringLiteral("ZelborTools.loadFile"));
    // 399 still passes, 400 fails.
    if (response.status > 399)
      throwError(failure, url + QStringLiteral(" - ") + response.describe(), QStringLiteral("ZelborTools.loadFile"));
    const QString text = QString::fromUtf8(response.body);
    // Decoding puts the replacement character where bytes are not valid UTF-8; that or a zero byte
    // marks the body as binary, and only its length is logged. Texts under 100 characters also log
    // just the length.
    const bool isText = !text.contains(QChar::ReplacementCharacter) && !response.body.contains('\0');
    if (isText && text.size() >= 100)
      log(QStringLiteral("loaded response[") + url + QStringLiteral("]: ") + text.left(100));
    else
      log(QStringLiteral("loaded response[") + url + QStringLiteral("] length ") + QString::number(response.body.size()));
    return response.body;
  } catch (...) {
    // Also catches the two throws above; their cause, such as the status line, survives because
    // throwError unwraps it.
    throwError(failure, std::current_exception(), QStringLiteral("ZelborTools.loadFile"));
  }
}

void saveFile(const QByteArray& bytes, const QString& path) {
  console(QStringLiteral("saving file with path [") + path + u']');
  log(QStringLiteral("saving file with path [") + path + u']');
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    throwError(QStringLiteral("CAN NOT SAVE FILE [") + path + u']', file.errorString(), QStringLiteral("ZelborTools.saveFile"));
  // write returns -1 on an error, so one comparison covers that and a short count.
  if (file.write(bytes) != bytes.size())
    throwError(QStringLiteral("CAN NOT SAVE FILE [") + path + u']', file.errorString(), QStringLiteral("ZelborTools.saveFile"));
}

QString safeFileName(const QString& name) {
  QString base = name;
  // lastIndexOf gives -1 for a missing separator, so the larger value is the last separator of
  // either kind.
  const qsizetype cut = std::max(base.lastIndexOf(u'/'), base.lastIndexOf(u'\\'));
  if (cut >= 0) base = base.mid(cut + 1);
  // Colons go before the dots: ":.a" becomes ".a" and then "a".
  base.remove(u':');
  while (base.startsWith(u'.')) base.remove(0, 1);
  return base.trimmed();
}

}  // namespace ZelborTools
