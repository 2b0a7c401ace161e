/*
 * Fetches the picture of one design frame in two network steps and holds the outcome for an
 * overlay to read. setFigmaUrl starts a load, load asks the API where the rendered PNG is,
 * requestImage downloads it, and every outcome goes through finish. The promise and a generation
 * number travel along with the callbacks, and finish compares that number with generation_ so that
 * a superseded load leaves the shared state alone. A load can only succeed once init has supplied
 * a token.
 */
#include "support/libs/figma/ToolsFigma.h"

#include "support/libs/figma/EventFigmaUpdate.h"
#include "support/libs/logger/Log.h"
#include "support/libs/rest/TlsTrust.h"
#include "support/tools/ToolsEventBus.h"
#include "support/tools/ToolsStorage.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <QUrlQuery>

namespace {

constexpr int kMaxErrorText = 500;

// Without an HTTP response the attribute is an invalid variant and toInt gives 0, so the
// comparisons with 200 also catch transport failures.
int statusOf(QNetworkReply* reply) {
  return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

}  // namespace

ToolsFigma::ToolsFigma(ToolsStorage& storage, ToolsEventBus& events) : storage_(storage), events_(events) {}
// Defaulted here because deleting network_ needs the complete QNetworkAccessManager, which the
// header only forward-declares.
ToolsFigma::~ToolsFigma() = default;

void ToolsFigma::init(const QString& figmaToken, const QString& apiBaseUrl, const QString& caCertificatesFile) {
  token_ = figmaToken;
  // An empty base URL keeps the one already set. Trailing slashes are cut because load appends a
  // path that starts with one.
  if (!apiBaseUrl.isEmpty()) apiBaseUrl_ = apiBaseUrl;
  while (apiBaseUrl_.endsWith(u'/')) apiBaseUrl_.chop(1);
  caFile_ = caCertificatesFile;
}

bool ToolsFigma::isFigmaEnabled() const {
  return storage_.getBool(QString::fromLatin1(ToolsFigma::enabledKey), false);
}

void ToolsFigma::setFigmaEnabled(bool value) {
  storage_.putBool(QString::fromLatin1(ToolsFigma::enabledKey), value);
}

QString ToolsFigma::getFigmaUrl() const {
  return storage_.getString(QString::fromLatin1(ToolsFigma::urlKey));
}

// For a path of "/design/KEY/Name" with node-id=1-2 the result is KEY and "1:2".
std::optional<ToolsFigma::Target> ToolsFigma::parseLink(const QString& link) {
  const QUrl url(link.trimmed());
  if (!url.isValid()) return std::nullopt;
  const QStringList segments = url.path().split(u'/', Qt::SkipEmptyParts);
  const QString nodeId = QUrlQuery(url).queryItemValue(QStringLiteral("node-id"), QUrl::FullyDecoded);
  if (segments.size() < 2 || segments.at(1).isEmpty() || nodeId.isEmpty()) return std::nullopt;
  return Target{segments.at(1), QString(nodeId).replace(u'-', u':')};
}

Future<std::optional<QByteArray>> ToolsFigma::setFigmaUrl(const QString& link) {
  storage_.putString(QString::fromLatin1(ToolsFigma::urlKey), link);
  currentUrl_ = link;
  loading_ = true;
  image_.reset();
  error_.reset();
  // Must come before load, which can finish before it returns when the token is empty or the link
  // does not parse.
  const int generation = ++generation_;
  events_.post(EventFigmaUpdate{});
  Promise<std::optional<QByteArray>> promise;
  load(link, promise, generation);
  return promise.future();
}

void ToolsFigma::load(const QString& link, Promise<std::optional<QByteArray>> promise, int generation) {
  if (token_.isEmpty())
    return finish(generation, promise, std::nullopt,
                  QStringLiteral("figmaToken is Empty. Please call ToolsFigma.init with figmaToken."));
  const std::optional<Target> target = parseLink(link);
  if (!target) return finish(generation, promise, std::nullopt, QStringLiteral("Error: not extracted"));

  QUrl url(apiBaseUrl_ + QStringLiteral("/v1/images/") + QString::fromLatin1(QUrl::toPercentEncoding(target->fileKey)));
  QUrlQuery query;
  // QUrlQuery takes items already encoded, so "1:2" goes in as "1%3A2".
  query.addQueryItem(QStringLiteral("ids"), QString::fromLatin1(QUrl::toPercentEncoding(target->nodeId)));
  query.addQueryItem(QStringLiteral("format"), QStringLiteral("png"));
  url.setQuery(query);
  QNetworkReply* reply = get(url.toString(QUrl::FullyEncoded), true);
  QObject::connect(reply, &QNetworkReply::finished, reply, [this, reply, promise, generation, nodeId = target->nodeId]() mutable {
    reply->deleteLater();
    if (statusOf(reply) != 200) return finish(generation, promise, std::nullopt, QStringLiteral("Error: UNKNOWN"));
    const QJsonObject images = QJsonDocument::fromJson(reply->readAll()).object().value(QStringLiteral("images")).toObject();
    const QString imageUrl = images.value(nodeId).toString();
    // Malformed JSON, a missing node and a null link all end up here, since Qt's conversions turn
    // each into an empty string.
    if (imageUrl.isEmpty()) return finish(generation, promise, std::nullopt, QStringLiteral("Error: imageUrl == null"));
    requestImage(imageUrl, promise, generation);
  });
}

void ToolsFigma::requestImage(const QString& imageUrl, Promise<std::optional<QByteArray>> promise, int generation) {
  QNetworkReply* reply = get(imageUrl, false);
  QObject::connect(reply, &QNetworkReply::finished, reply, [this, reply, promise, generation]() mutable {
    reply->deleteLater();
    // Reading one byte past the limit tells a picture of exactly kMaxImageBytes, which is
    // accepted, from a larger one.
    const QByteArray body = reply->read(kMaxImageBytes + 1);
    if (statusOf(reply) != 200)
      return finish(generation, promise, std::nullopt, QStringLiteral("Error: ") + QString::fromUtf8(body.left(kMaxErrorText)));
    if (body.size() > kMaxImageBytes) return finish(generation, promise, std::nullopt, QStringLiteral("Error: image too large"));
    finish(generation, promise, body, std::nullopt);
  });
}

QNetworkReply* ToolsFigma::get(const QString& url, bool withToken) {
  if (!network_) network_ = std::make_unique<QNetworkAccessManager>();
  QNetworkRequest request{QUrl(url)};
  request.setTransferTimeout(30000);
  if (!caFile_.isEmpty()) TlsTrust::apply(request, caFile_);
  // The token goes to the API host only, never to the host of the picture link.
  if (withToken) request.setRawHeader("X-Figma-Token", token_.toUtf8());
  return network_->get(request);
}

void ToolsFigma::finish(int generation, Promise<std::optional<QByteArray>>& promise, std::optional<QByteArray> image,
                        std::optional<QString> error) {
  if (error) logE(QStringLiteral("Error"), error);
  // If a second link is set while the first still loads, generation_ is 2 and the late result of 1
  // skips this block.
  if (generation == generation_) {
    loading_ = false;
    image_ = image;
    error_ = error;
    events_.post(EventFigmaUpdate{});
  }
  // Resolved for superseded loads too, so no caller is left waiting; for the current load the
  // fields are already up to date by now.
  promise.resolve(image);
}
