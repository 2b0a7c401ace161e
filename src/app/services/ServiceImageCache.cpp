/*
 * Gives callers a local file path for a picture URL, downloading remote pictures into a folder on
 * first use. file answers local and cached pictures at once; otherwise it records a promise in
 * inFlight_ and starts download, whose reply handler writes the file and calls finish. finish
 * settles the promise for everyone who asked meanwhile and from time to time runs trim to bound
 * the folder's size.
 */
#include "app/services/ServiceImageCache.h"

#include "app/PictureFailureReport.h"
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

// Without a registered Config the path is empty, so the cache also works before or without
// configuration.
QString caFile() {
  auto& registry = Registry::instance();
  return registry.isRegistered<Config>() ? registry.get<Config>().caCertificatesFile : QString();
}

}  // namespace

ServiceImageCache::ServiceImageCache(QString folder, qint64 maxBytes, int timeoutMs)
    : folder_(folder.isEmpty() ? AppPaths::cacheDir() + QStringLiteral("/images") : std::move(folder)),
      maxBytes_(maxBytes),
      timeoutMs_(timeoutMs) {
  QDir().mkpath(folder_);
  QFile::setPermissions(folder_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// The name is the hash of the URL as given, 64 hex digits without an extension. The http and https
// forms of one link therefore have separate entries.
QString ServiceImageCache::cachedPath(const QString& url) const {
  const QByteArray hash = QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Sha256).toHex();
  return folder_ + u'/' + QString::fromLatin1(hash);
}

Future<QString> ServiceImageCache::file(const QString& url, const Headers& headers) {
  if (url.isEmpty()) return Future<QString>::ofError(std::make_exception_ptr(std::runtime_error("empty picture URL")));
  if (!isRemote(url)) {
    const QString path = localPath(url);
    if (QFileInfo(path).isFile()) return Future<QString>::ofValue(path);
    return Future<QString>::ofError(std::make_exception_ptr(std::runtime_error(("no such file: " + LogText::forEntry(path, 300)).toStdString())));
  }
  const QString cached = cachedPath(url);
  if (QFileInfo(cached).isFile()) {
    // Marks the file as recently used for the size bound.
    QFile(cached).setFileTime(QDateTime::currentDateTimeUtc(), QFileDevice::FileModificationTime);
    return Future<QString>::ofValue(cached);
  }
  // Callers for a URL already being fetched share one promise and one request; the headers of the
  // later callers are not used.
  auto& pending = inFlight_[url];
  if (!pending) {
    // Stored before the download starts, since finish looks the promise up by URL. finish also
    // removes the entry, so this reference relies on the reply finishing after file has returned.
    pending = std::make_shared<Promise<QString>>();
    download(url, headers);
  }
  return pending->future();
}

// Starts downloads without headers and drops the futures; failures still reach the log and the
// report through finish.
void ServiceImageCache::precache(const QStringList& urls) {
  for (const QString& url : urls) {
    if (isRemote(url) && !QFileInfo(cachedPath(url)).isFile()) file(url);
  }
}

void ServiceImageCache::download(const QString& url, const Headers& headers) {
  QUrl target(url);
  // Pictures travel over https only; a plain link is upgraded.
  if (target.scheme().compare(u"http", Qt::CaseInsensitive) == 0) target.setScheme(QStringLiteral("https"));
  QNetworkRequest request(target);
  request.setTransferTimeout(timeoutMs_);
  TlsTrust::apply(request, caFile());
  for (const auto& header : headers) request.setRawHeader(header.first, header.second);
  QNetworkReply* reply = manager_.get(request);
  // total is -1 while the size is unknown, so the received bytes are checked as well. The abort
  // ends in the finished handler below as a canceled operation.
  QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
    if (received > maxPictureBytes || total > maxPictureBytes) reply->abort();
  });
  QObject::connect(reply, &QNetworkReply::finished, reply, [this, reply, url] {
    reply->deleteLater();
    // The status is 0 when no HTTP answer arrived; the network error text is then used, whereas a
    // 404 gives "status 404".
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299) {
      const QString error = reply->error() == QNetworkReply::OperationCanceledError
                                ? QStringLiteral("the picture is larger than %1 bytes or took too long").arg(maxPictureBytes)
                                : (status ? QStringLiteral("status %1").arg(status) : reply->errorString());
      finish(url, {}, error);
      return;
    }
    const QString path = cachedPath(url);
    // QSaveFile writes to a temporary file and renames it on commit. file tests only for
    // existence, so a half-written picture under the final name would be served as cached.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(reply->readAll()) < 0 || !out.commit()) {
      finish(url, {}, QStringLiteral("cannot write the cache file: ") + out.errorString());
      return;
    }
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    finish(url, path, {});
  });
}

void ServiceImageCache::finish(const QString& url, const QString& file, const QString& error) {
  // Taken out before the promise is settled, so a request made from a continuation after a failure
  // starts a new download instead of joining the settled one.
  const auto pending = inFlight_.take(url);
  if (!pending) return;
  if (error.isEmpty()) {
    pending->resolve(file);
    // Counts successes only; the folder may exceed its bound until 20 have gathered.
    if (++downloadsSinceTrim_ >= 20) trim();
  } else {
    logE(QStringLiteral("Картинка не загружена [%1]: %2").arg(LogText::forEntry(url, 300), LogText::forEntry(error, 300)));
    PictureFailureReport::report(url, error);
    pending->reject(std::make_exception_ptr(std::runtime_error(error.toStdString())));
  }
}

// Cache hits refresh the modification time, so the oldest file is the one unused for longest. With
// a bound of 100 and sizes 50, 40 and 30, oldest first, the total of 120 drops to 70 after one
// removal and the loop stops.
void ServiceImageCache::trim() {
  downloadsSinceTrim_ = 0;
  QFileInfoList files = QDir(folder_).entryInfoList(QDir::Files, QDir::Time | QDir::Reversed);
  qint64 total = 0;
  for (const QFileInfo& info : files) total += info.size();
  // Oldest first: the list is sorted by modification time, oldest at the front.
  for (const QFileInfo& info : files) {
    if (total <= maxBytes_) break;
    // A file that cannot be removed still counts, so the loop goes on to the next one.
    if (QFile::remove(info.absoluteFilePath())) total -= info.size();
  }
}
