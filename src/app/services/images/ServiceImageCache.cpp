/*
 * Turns a picture URL into a local file or, failing that, into bytes in memory. picture() tries
 * local paths, the memory copies and the cache folder in that order, and only then downloads, with
 * one shared promise per URL in inFlight_. The reply's handler passes a good body through keep()
 * and ends in finish(), which settles that promise and trims the folder now and then. File
 * modification times serve as the record of last use.
 */
#include "app/services/images/ServiceImageCache.h"

#include "app/services/diagnostics/ServiceDiagnostics.h"
#include "branding/config/Config.h"
#include "support/app/Registry.h"
#include "support/libs/logger/Log.h"
#include "support/libs/logger/LogText.h"
#include "support/libs/rest/TlsTrust.h"
#include "support/utils/AppPaths.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QNetworkReply>
#include <QSaveFile>
#include <QUrl>
#include <algorithm>
#include <stdexcept>

namespace {

bool isRemote(const QString& url) {
  return url.startsWith(u"https://", Qt::CaseInsensitive) || url.startsWith(u"http://", Qt::CaseInsensitive);
}

QString localPath(const QString& url) {
  if (url.startsWith(u"file:", Qt::CaseInsensitive)) return QUrl(url).toLocalFile();
  // The bundled assets: "qrc:/assets/..." is the resource file ":/assets/...".
  if (url.startsWith(u"qrc:", Qt::CaseInsensitive)) return u':' + QUrl(url).path();
  return url;
}

QString caFile() {
  auto& registry = Registry::instance();
  return registry.isRegistered<Config>() ? registry.get<Config>().caCertificatesFile : QString();
}

// Marks a file as recently used for the size bound. The time is set through an open file,
// opened for writing because Windows allows the change only then.
void markUsed(const QString& path) {
  QFile file(path);
  // ReadWrite leaves the contents alone, where WriteOnly would truncate them, but it would create
  // a missing file, so the caller checks first that the file exists. If it cannot be opened, the
  // old time stays and trim() sees the file as older than it is.
  if (file.open(QIODevice::ReadWrite)) file.setFileTime(QDateTime::currentDateTimeUtc(), QFileDevice::FileModificationTime);
}

}  // namespace

ServiceImageCache::ServiceImageCache(QString folder, qint64 maxBytes, int timeoutMs)
    : folder_(folder.isEmpty() ? AppPaths::cacheDir() + QStringLiteral("/images") : std::move(folder)),
      maxBytes_(maxBytes),
      timeoutMs_(timeoutMs) {
  QDir().mkpath(folder_);
  QFile::setPermissions(folder_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

QString ServiceImageCache::cachedPath(const QString& url) const {
  // The hash gives a valid file name of 64 characters for a URL of any length, and the same one in
  // every run. URLs that differ only in their query get separate files.
  const QByteArray hash = QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Sha256).toHex();
  return folder_ + u'/' + QString::fromLatin1(hash);
}

std::optional<QString> ServiceImageCache::cachedFile(const QString& url) const {
  const QString path = cachedPath(url);
  const QFileInfo info(path);
  if (!info.isFile()) return std::nullopt;
  if (info.size() == 0) {
    QFile::remove(path);
    return std::nullopt;
  }
  markUsed(path);
  return path;
}

Future<CachedPicture> ServiceImageCache::picture(const QString& url, const Headers& headers) {
  if (url.isEmpty()) return Future<CachedPicture>::ofError(std::make_exception_ptr(std::runtime_error("empty picture URL")));
  if (!isRemote(url)) {
    const QString path = localPath(url);
    if (QFileInfo(path).isFile()) return Future<CachedPicture>::ofValue(CachedPicture{path, {}});
    return Future<CachedPicture>::ofError(
        std::make_exception_ptr(std::runtime_error(("no such file: " + LogText::forEntry(path, 300)).toStdString())));
  }
  // These are downloads the folder refused; without this lookup they would be fetched again at
  // each request.
  if (const auto kept = inMemory_.constFind(url); kept != inMemory_.constEnd())
    return Future<CachedPicture>::ofValue(CachedPicture{{}, *kept});
  if (const auto cached = cachedFile(url)) return Future<CachedPicture>::ofValue(CachedPicture{*cached, {}});
  // The entry is in place before the download starts, so finish() can find the promise. Callers
  // that join later share the result of the first request, and their own headers are not sent.
  auto& pending = inFlight_[url];
  if (!pending) {
    pending = std::make_shared<Promise<CachedPicture>>();
    download(url, headers);
  }
  return pending->future();
}

void ServiceImageCache::precache(const QStringList& urls) {
  for (const QString& url : urls) {
    // The future is dropped, but the promise stays in inFlight_, so a picture() call made
    // meanwhile joins this download.
    if (isRemote(url)) picture(url);
  }
}

bool ServiceImageCache::discard(const QString& url) {
  // From the second call on, the kept copy is left in place and the caller is told not to try
  // again.
  if (!isRemote(url) || discarded_.contains(url)) return false;
  discarded_.insert(url);
  QFile::remove(cachedPath(url));
  forgetInMemory(url);
  return true;
}

void ServiceImageCache::download(const QString& url, const Headers& headers) {
  // Only the request is changed: the file name and the inFlight_ key use the URL as given, so the
  // http and https forms of a link are cached separately.
  QUrl target(url);
  // Pictures travel over https only; a plain link is upgraded.
  if (target.scheme().compare(u"http", Qt::CaseInsensitive) == 0) target.setScheme(QStringLiteral("https"));
  QNetworkRequest request(target);
  request.setTransferTimeout(timeoutMs_);
  TlsTrust::apply(request, caFile());
  for (const auto& header : headers) request.setRawHeader(header.first, header.second);
  QNetworkReply* reply = manager_.get(request);
  QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
    // The total is -1 when the server does not announce a size, so the bytes received are checked
    // as well. abort() leads to the finished handler below, which rejects the promise.
    if (received > maxPictureBytes || total > maxPictureBytes) reply->abort();
  });
  QObject::connect(reply, &QNetworkReply::finished, reply, [this, reply, url] {
    reply->deleteLater();
    // Without an HTTP reply the attribute is missing and reads as 0, which fails the range check
    // below.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299) {
      // Our own abort() and the transfer timeout both show up as a cancelled operation, hence one
      // message for the two.
      const QString error = reply->error() == QNetworkReply::OperationCanceledError
                                ? QStringLiteral("the picture is larger than %1 bytes or took too long").arg(maxPictureBytes)
                                : (status ? QStringLiteral("status %1").arg(status) : reply->errorString());
      finish(url, {}, error);
      return;
    }
    const QByteArray body = reply->readAll();
    if (body.isEmpty()) {
      finish(url, {}, QStringLiteral("the reply holds no picture"));
      return;
    }
    // A complete download counts as a success even when the folder refuses it, since keep() then
    // falls back to memory.
    finish(url, keep(url, body), {});
  });
}

CachedPicture ServiceImageCache::keep(const QString& url, const QByteArray& bytes) {
  const QString path = cachedPath(url);
  // Written to a temporary file beside it and renamed over only once complete: a write cut
  // short (a full disk) leaves no file that looks like the picture.
  QSaveFile out(path);
  if (out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit()) {
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return CachedPicture{path, {}};
  }
  sayWriteFailure(out.errorString());
  keepInMemory(url, bytes);
  return CachedPicture{{}, bytes};
}

void ServiceImageCache::keepInMemory(const QString& url, const QByteArray& bytes) {
  // Drops an earlier copy first, so that its size is not counted twice and the URL stands only
  // once in the order list.
  forgetInMemory(url);
  inMemory_.insert(url, bytes);
  inMemoryOrder_.append(url);
  // With 60 MiB held, a 10 MiB picture makes 70, above the limit of 64, so the oldest go until the
  // sum fits. The newest one always stays.
  inMemoryBytes_ += bytes.size();
  while (inMemoryBytes_ > maxMemoryBytes && inMemoryOrder_.size() > 1) forgetInMemory(inMemoryOrder_.first());
}

void ServiceImageCache::forgetInMemory(const QString& url) {
  const auto kept = inMemory_.constFind(url);
  if (kept == inMemory_.constEnd()) return;
  // Must come before the erase, which invalidates the iterator.
  inMemoryBytes_ -= kept->size();
  inMemory_.erase(kept);
  inMemoryOrder_.removeOne(url);
}

// Every later picture fails the same way; one line a run says it.
void ServiceImageCache::sayWriteFailure(const QString& error) {
  if (writeFailureSaid_) return;
  writeFailureSaid_ = true;
  const QString text = QStringLiteral("Кеш картинок не записывается, картинки хранятся в памяти [%1]").arg(LogText::forEntry(folder_, 300));
  const QString reason = LogText::forEntry(error, 300);
  logE(text, reason);
  di<ServiceDiagnostics>().reportException(
      std::make_exception_ptr(std::runtime_error((text + QStringLiteral(": ") + reason).toStdString())));
}

void ServiceImageCache::finish(const QString& url, const CachedPicture& picture, const QString& error) {
  // Taken out before the promise is settled, so a picture() call made in response to a failure
  // starts a new download instead of joining the finished one.
  const auto pending = inFlight_.take(url);
  if (!pending) return;
  // An empty error text is the sign of success, so each failure has to pass a message.
  if (error.isEmpty()) {
    pending->resolve(picture);
    // Listing the folder for every picture would be wasteful, so the size may exceed the bound
    // until the 20th successful download.
    if (++downloadsSinceTrim_ >= 20) trim();
  } else {
    logE(QStringLiteral("Картинка не загружена [%1]: %2").arg(LogText::forEntry(url, 300), LogText::forEntry(error, 300)));
    di<ServiceDiagnostics>().reportPictureFailure(url, error);
    pending->reject(std::make_exception_ptr(std::runtime_error(error.toStdString())));
  }
}

void ServiceImageCache::trim() {
  downloadsSinceTrim_ = 0;
  // QDir::Time alone puts the newest first; Reversed turns that round.
  QFileInfoList files = QDir(folder_).entryInfoList(QDir::Files, QDir::Time | QDir::Reversed);
  qint64 total = 0;
  for (const QFileInfo& info : files) total += info.size();
  // Oldest first: the list is sorted by modification time, oldest at the front.
  for (const QFileInfo& info : files) {
    if (total <= maxBytes_) break;
    // A file that cannot be removed still counts, and the next oldest is tried. With a bound of
    // 256 MiB, a total of 260 and oldest files of 3 and 2, both go and the loop stops at 255.
    if (QFile::remove(info.absoluteFilePath())) total -= info.size();
  }
}
